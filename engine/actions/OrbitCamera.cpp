#include "actions/OrbitCamera.h"

#include "core/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera();
    action->initWithDuration(duration);
    action->m_radius = radius;
    action->m_deltaRadius = deltaRadius;
    action->m_angleZ = angleZ;
    action->m_deltaAngleZ = deltaAngleZ;
    action->m_angleX = angleX;
    action->m_deltaAngleX = deltaAngleX;
    action->autorelease();
    return action;
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A card face starting edge-on must not flash flat for a frame before the first step.
    target->setOrbitAngle(m_angleZ);
}

void OrbitCamera::update(float t) {
    if (Node* target = getTarget()) target->setOrbitAngle(m_angleZ + m_deltaAngleZ * t);
}

}  // namespace engine
