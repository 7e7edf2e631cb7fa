/*
 * Blends each colour channel separately between the colour read at the start and the requested
 * one.
 */
#include "actions/TintTo.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

namespace {
// For t from 0 to 1 the result lies between the two inputs, so it fits a byte: 100 to 200 at t =
// 0.25 gives 125.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - static_cast<float>(from)) * t));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->m_end = Color3B(red, green, blue);
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // From here on the blend is skipped, so a t above 1 cannot push a channel out of range.
    if (t >= 1.f)
        target->setColor(m_end);
    else
        target->setColor(
            Color3B(mix(m_start.r, m_end.r, t), mix(m_start.g, m_end.g, t), mix(m_start.b, m_end.b, t)));
}

}  // namespace engine
