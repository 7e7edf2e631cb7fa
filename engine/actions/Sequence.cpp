/*
 * Runs a list of actions in order, with m_index marking the current one and m_currentStarted
 * telling whether it has been started and not yet stopped. step() moves through as many actions as
 * the given time allows, and stop() ends just the one in progress.
 */
#include "actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float duration = 0.f;
    for (FiniteTimeAction* action : actions) {
        // The first null ends the list, so entries after it are neither kept nor counted in the
        // duration.
        if (!action) break;
        sequence->m_actions.emplace_back(action);
        duration += action->getDuration();
    }
    sequence->initWithDuration(duration);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
    m_done = m_actions.empty();
    m_leftover = 0.0;
}

void Sequence::step(float dt) {
    if (m_done) return;
    // Time of this step not yet used by a timed action.
    double remaining = dt;
    // Tells whether a timed action has already been stepped in this call. The first one gets the
    // step whatever its size; later ones need more than kEndTolerance left.
    bool timeGiven = false;
    while (m_index < m_actions.size()) {
        // The list never changes after creation, and a stopped sequence is only released
        // after the frame's step, so the child stays valid.
        FiniteTimeAction* current = m_actions[m_index].get();
        if (!m_currentStarted) {
            current->startWithTarget(getTarget());
            m_currentStarted = true;
        }
        if (current->isInstant()) {
            current->step(0.f);
        } else {
            // The action is already started here and takes its first step in the next call.
            if (timeGiven && remaining <= kEndTolerance) break;
            current->step(static_cast<float>(remaining));
            timeGiven = true;
            if (!current->isDone()) break;
            remaining = current->getLeftover();
        }
        if (!current->isDone()) break;
        current->stop();
        ++m_index;
        m_currentStarted = false;
    }
    if (m_index >= m_actions.size()) {
        m_done = true;
        // For a last action of 0.2 stepped with 0.5, about 0.3 is reported; a call that ran only
        // instant actions reports zero.
        m_leftover = timeGiven ? remaining : 0.0;
    }
}

void Sequence::stop() {
    // An action not yet started gets no stop().
    if (m_currentStarted && m_index < m_actions.size()) {
        m_actions[m_index]->stop();
        m_currentStarted = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
