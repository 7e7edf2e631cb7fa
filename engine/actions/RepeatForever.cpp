/*
 * Forwards start, step and stop to one inner action and restarts it from step() whenever it is
 * done.
 */
#include "actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    // Refusing null here lets step() and stop() use m_inner unchecked.
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    FiniteTimeAction* inner = m_inner.get();
    inner->step(dt);
    // getTarget() goes null when a callback inside stopped this action.
    while (inner->isDone() && getTarget()) {
        // Read before the restart, which begins a new run with its own leftover.
        const double remaining = inner->isInstant() ? 0.0 : inner->getLeftover();
        inner->stop();
        inner->startWithTarget(getTarget());
        // Leaving after one restart keeps an instant action, done at once, from looping endlessly.
        if (inner->isInstant() || remaining <= kEndTolerance) return;
        // A 0.01 s action given a 0.025 s step finishes twice and begins a third run with 0.005 s.
        inner->step(static_cast<float>(remaining));
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

float RepeatForever::repeatPeriod() const {
    return m_inner ? m_inner->getDuration() : 0.f;
}

}  // namespace engine
