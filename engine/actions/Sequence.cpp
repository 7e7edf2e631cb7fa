#include "actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    float duration = 0.f;
    for (FiniteTimeAction* action : actions) {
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
}

void Sequence::step(float dt) {
    if (m_done) return;
    bool timeUsed = false;
    while (m_index < m_actions.size()) {
        // The list never changes after creation, and a stopped sequence is only released
        // after the frame's step, so the child stays valid.
        FiniteTimeAction* current = m_actions[m_index].get();
        if (!m_currentStarted) {
            current->startWithTarget(getTarget());
            m_currentStarted = true;
        }
        const bool instant = current->isInstant();
        if (!instant && timeUsed) break;
        current->step(instant ? 0.f : dt);
        if (!instant) timeUsed = true;
        if (!current->isDone()) break;
        current->stop();
        ++m_index;
        m_currentStarted = false;
    }
    if (m_index >= m_actions.size()) m_done = true;
}

void Sequence::stop() {
    if (m_currentStarted && m_index < m_actions.size()) {
        m_actions[m_index]->stop();
        m_currentStarted = false;
    }
    ActionInterval::stop();
}

}  // namespace engine
