/*
 * Interpolates opacity linearly from the value read at the start; a subclass can replace that
 * value through setStartOpacity() once startWithTarget() has read it.
 */
#include "actions/FadeTo.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initFade(duration, opacity);
    action->autorelease();
    return action;
}

// Kept apart from create() so that subclasses can set up their own instances.
void FadeTo::initFade(float duration, uint8_t opacity) {
    initWithDuration(duration);
    m_end = opacity;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // From 255 to 0, t = 0.25 gives 191.25, which rounds to 191.
    const float value =
        static_cast<float>(m_start) + (static_cast<float>(m_end) - static_cast<float>(m_start)) * t;
    target->setOpacity(t >= 1.f ? m_end : static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
