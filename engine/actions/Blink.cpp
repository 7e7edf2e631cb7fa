/*
 * Turns progress into a visible flag by its place within equal slices, and restores the visibility
 * saved at the start.
 */
#include "actions/Blink.h"

#include <cmath>

#include "core/Node.h"

namespace engine {

Blink* Blink::create(float duration, unsigned times) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    // Zero becomes 1 because update() divides by the count.
    action->m_times = times == 0 ? 1 : times;
    action->autorelease();
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    if (t >= 1.f) {
        target->setVisible(m_originalVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(m_times);
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden; t = 0.8 leaves 0.3, shown.
    const float within = std::fmod(t, slice);
    target->setVisible(within > slice / 2.f);
}

void Blink::stop() {
    // Must come before the base stop(), which clears the target.
    if (Node* target = getTarget()) target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

}  // namespace engine
