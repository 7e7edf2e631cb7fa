/*
 * Chooses a signed turn once, at the start, and interpolates along it.
 */
#include "actions/RotateTo.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->m_end = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = std::fmod(target->getRotation(), 360.f);
    // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20.
    m_diff = std::fmod(m_end - m_start, 360.f);
    if (m_diff > 180.f) m_diff -= 360.f;
    if (m_diff < -180.f) m_diff += 360.f;
}

void RotateTo::update(float t) {
    // 350 + 20 would end at 370, so the last update sets 10 itself.
    if (Node* target = getTarget()) target->setRotation(t >= 1.f ? m_end : m_start + m_diff * t);
}

}  // namespace engine
