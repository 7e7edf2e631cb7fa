/*
 * Runs several actions on the same target at once. step() gives the full time to each unfinished
 * member and stops a member as soon as it is done, while m_finished keeps it from being stepped or
 * stopped again.
 */
#include "actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float duration = 0.f;
    for (FiniteTimeAction* action : actions) {
        // A null ends the list, and later entries are dropped.
        if (!action) break;
        spawn->m_actions.emplace_back(action);
        duration = std::max(duration, action->getDuration());
    }
    spawn->initWithDuration(duration);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Resets the flags for each start, so the spawn can run again inside a repeating action.
    m_finished.assign(m_actions.size(), false);
    m_done = m_actions.empty();
    m_elapsed = 0.0;
    m_leftover = 0.0;
    for (const RefPtr<FiniteTimeAction>& action : m_actions) action->startWithTarget(target);
}

void Spawn::step(float dt) {
    if (m_done) return;
    m_elapsed += dt;
    bool allDone = true;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i].get();
        action->step(dt);
        if (action->isDone()) {
            action->stop();
            m_finished[i] = true;
        } else {
            allDone = false;
        }
    }
    m_done = allDone;
    // Every member got the same time, so what the longest left over is what the spawn left.
    if (m_done) m_leftover = std::max(0.0, m_elapsed - getDuration());
}

void Spawn::stop() {
    // m_finished is empty before the first start, so the size check makes an early stop() skip the
    // members.
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (i < m_finished.size() && !m_finished[i]) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    ActionInterval::stop();
}

}  // namespace engine
