/*
 * Replays one inner action a set number of times. step() drives the inner action, and its loop
 * turns each finished run into a stop, a count and a restart, carrying unused time over.
 * m_innerRunning tracks whether the inner action has a start not yet matched by a stop.
 */
#include "actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    repeat->m_inner = action;
    repeat->m_times = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_count = 0;
    m_leftover = 0.0;
    // Zero times means done at once, and the inner action is never started.
    m_done = m_times == 0;
    m_innerRunning = !m_done;
    if (m_innerRunning) m_inner->startWithTarget(target);
}

void Repeat::step(float dt) {
    if (m_done) return;
    FiniteTimeAction* inner = m_inner.get();
    inner->step(dt);
    // One step may finish several runs: if the first leaves 0.35 and the second 0.10, the third is
    // stepped by 0.10.
    while (inner->isDone()) {
        const double remaining = inner->isInstant() ? 0.0 : inner->getLeftover();
        inner->stop();
        m_innerRunning = false;
        if (++m_count >= m_times) {
            m_done = true;
            // Time left by the last run is kept so that an enclosing action can pass it on through
            // getLeftover().
            m_leftover = remaining;
            return;
        }
        inner->startWithTarget(getTarget());
        m_innerRunning = true;
        if (inner->isInstant()) {
            inner->step(0.f);
            continue;
        }
        if (remaining <= kEndTolerance) return;
        inner->step(static_cast<float>(remaining));
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_inner->stop();
        m_innerRunning = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
