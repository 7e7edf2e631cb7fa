/*
 * Turns frame times into progress for update(). Starting clears the clock and the done flag, so an
 * action can run again; steps after the finishing one do nothing.
 */
#include "actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_leftover = 0.0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    if (m_done) return;
    m_elapsed += dt;
    const double duration = getDuration();
    if (duration <= 0.0 || m_elapsed >= duration - kEndTolerance) {
        m_done = true;
        // With a duration of 1 s, 0.99 s elapsed and a step of 0.03, the leftover is about 0.02.
        // An end reached early within the tolerance leaves 0.
        m_leftover = duration <= 0.0 ? dt : std::max(0.0, m_elapsed - duration);
        update(1.f);
        return;
    }
    update(static_cast<float>(m_elapsed / duration));
}

}  // namespace engine
