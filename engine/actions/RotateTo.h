#pragma once
// Rotates the node to a fixed angle (degrees clockwise) the short way round: the turn is at
// most 180 degrees either way. The end angle is the target angle itself.

#include "actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_start = 0.f;
    float m_diff = 0.f;
    float m_end = 0.f;
};

}  // namespace engine
