#pragma once
// Rotates the node by a fixed angle (degrees clockwise) from its angle at the start.

#include "actions/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_start = 0.f;
    float m_delta = 0.f;
};

}  // namespace engine
