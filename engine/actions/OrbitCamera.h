#pragma once
// A turn of the node about its vertical axis, drawn in 2D: the angle about z goes from angleZ
// to angleZ + deltaAngleZ degrees and the node is drawn with its width scaled by the cosine of
// that angle (Node::setOrbitAngle), mirrored when turned past edge-on. The start angle applies
// as soon as the action starts. Radius and the x angles only matter for a perspective camera and
// are kept for callers but have no visible effect.

#include "actions/ActionInterval.h"

namespace engine {

class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getAngleZ() const { return m_angleZ; }
    float getDeltaAngleZ() const { return m_deltaAngleZ; }

private:
    float m_radius = 1.f, m_deltaRadius = 0.f;
    float m_angleZ = 0.f, m_deltaAngleZ = 0.f;
    float m_angleX = 0.f, m_deltaAngleX = 0.f;
};

}  // namespace engine
