/*
 * Keeps one entry per target with its list of actions, reached by order through m_targets and by
 * node through m_byTarget. While m_inUpdate is set, removal empties slots and marks entries dead
 * instead of shrinking the vectors, so the indices the stepping loops hold stay valid. What was
 * removed gathers in m_deferredReleases. compact() then closes the gaps, deletes dead entries and
 * lets the references go, once no loop depends on them. Pause marks live apart in m_pausedTargets,
 * so they outlast an entry.
 */
#include "core/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "base/RefPtr.h"
#include "core/Action.h"
#include "core/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

// Dead entries have left m_byTarget already, so a target whose entry was removed gives null here
// even while that entry waits in m_targets.
ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetEntry* entry = find(target);
    if (!entry) {
        entry = new TargetEntry();
        entry->target = target;
        // A target paused before it had any action gets an entry that is paused from the start.
        entry->paused = m_pausedTargets.count(target) > 0;
        target->retain();
        m_targets.push_back(entry);
        m_byTarget[target] = entry;
    }
    // Pausing covers the target's other actions too. Passing false leaves an existing pause in
    // place and does not resume it.
    if (paused) pauseTarget(target);
    action->retain();
    entry->actions.push_back(action);
    // Started last, when the entry already holds the action. This call also sets the original
    // target, by which removeAction() finds the entry later.
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(TargetEntry* entry, std::size_t index) {
    Action* action = entry->actions[index];
    if (!action) return;
    if (m_inUpdate) {
        // Erasing here would shift later actions down under the loop in update(), which would then
        // skip one; a null slot keeps every index in place.
        entry->actions[index] = nullptr;
        // The flag keeps an entry from being listed twice when several of its slots are emptied in
        // one step.
        if (!entry->hasNullSlots) {
            entry->hasNullSlots = true;
            m_entriesWithNullSlots.push_back(entry);
        }
        m_deferredReleases.push_back(action);
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
    }
    // Null slots don't count as actions: with slots {null, null} the target has none left, and its
    // entry goes too.
    const bool empty =
        std::none_of(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; });
    if (empty) removeTargetEntry(entry);
}

void ActionManager::removeTargetEntry(TargetEntry* entry) {
    // A second removal of a dead entry must not queue the target's reference again, as addAction()
    // retained it once.
    if (entry->removed) return;
    entry->removed = true;
    m_hasRemovedTargets = true;
    // Taken out of the map at once, so an action added to the same target later in the step gets a
    // new entry at the end of m_targets.
    m_byTarget.erase(entry->target);
    for (Action*& action : entry->actions) {
        if (!action) continue;
        m_deferredReleases.push_back(action);
        // Emptied slots tell a loop that is still on this entry that its action is gone.
        action = nullptr;
    }
    m_deferredReleases.push_back(entry->target);
    // Outside a step the releases happen now; the dead entry leaves m_targets at the next
    // compact(), so removing one target never walks all the others.
    if (!m_inUpdate) releaseDeferred();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Looked up by the original target, because stop() clears the current one and setTarget() can
    // change it.
    TargetEntry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end())
        removeActionAt(entry, static_cast<std::size_t>(it - entry->actions.begin()));
}

// Removes the first match in run order; further actions with the same tag stay.
void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetEntry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeActionAt(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (TargetEntry* entry = find(target)) removeTargetEntry(entry);
}

void ActionManager::removeAllActions() {
    // Walks a copy, since each removal may release nodes whose destructors call back in and change
    // m_targets.
    for (TargetEntry* entry : std::vector<TargetEntry*>(m_targets)) removeTargetEntry(entry);
    if (!m_inUpdate) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (TargetEntry* entry = find(target))
        for (Action* action : entry->actions)
            if (action && action->getTag() == tag) return action;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    TargetEntry* entry = find(target);
    if (!entry) return 0;
    return static_cast<unsigned>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; }));
}

unsigned ActionManager::numberOfRunningActions() const {
    unsigned n = 0;
    // m_byTarget holds live entries, so those waiting to be deleted add nothing.
    for (const auto& [target, entry] : m_byTarget) n += numberOfRunningActionsInTarget(target);
    return n;
}

bool ActionManager::hasActionsToStep() const {
    for (const TargetEntry* entry : m_targets) {
        if (entry->removed || entry->paused) continue;
        for (const Action* action : entry->actions)
            if (action) return true;
    }
    return false;
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    m_pausedTargets.insert(target);
    if (TargetEntry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    // A target without a mark needs no work, as the entry's flag mirrors the mark.
    if (m_pausedTargets.erase(target) == 0) return;
    if (TargetEntry* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return m_pausedTargets.count(target) > 0;
}

void ActionManager::compact() {
    // Emptied slots first: a removed entry in the list is still alive until the sweep below.
    for (TargetEntry* entry : m_entriesWithNullSlots) {
        entry->hasNullSlots = false;
        // A dead entry is deleted by the sweep below, so closing its gaps would be wasted work.
        if (entry->removed) continue;
        entry->actions.erase(std::remove(entry->actions.begin(), entry->actions.end(), nullptr),
                             entry->actions.end());
    }
    m_entriesWithNullSlots.clear();
    if (m_hasRemovedTargets)
        m_targets.erase(std::remove_if(m_targets.begin(), m_targets.end(),
                                       [](TargetEntry* e) {
                                           if (!e->removed) return false;
                                           delete e;
                                           return true;
                                       }),
                        m_targets.end());
    m_hasRemovedTargets = false;
    // Last, when the lists are consistent again, because a release may run destructors that use
    // the manager.
    releaseDeferred();
}

void ActionManager::releaseDeferred() {
    // Releasing may destroy nodes whose destructors call back in here; take the list first.
    while (!m_deferredReleases.empty()) {
        // Each round takes the whole list; what the releases queue meanwhile goes into the emptied
        // member and is handled by the next round.
        std::vector<Ref*> releases;
        releases.swap(m_deferredReleases);
        for (Ref* r : releases) r->release();
    }
}

void ActionManager::update(float dt) {
    // An update() called from within a step is ignored, so no action is stepped by a nested pass.
    if (m_inUpdate) return;
    m_inUpdate = true;
    // Targets and actions added during the step are appended; only those present at the start
    // are stepped.
    const std::size_t targetCount = m_targets.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetEntry* entry = m_targets[t];
        if (entry->removed || entry->paused) continue;
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t i = 0; i < actionCount && !entry->removed; ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            // Removal during the step only empties the slot; the release waits for compact(), so
            // the action stays valid through its own callbacks.
            action->step(dt);
            action->countStep();
            // The step may have removed this action or the whole target; then neither isDone() nor
            // stop() is called on it.
            if (entry->removed || entry->actions[i] != action) continue;
            if (action->isDone()) {
                action->stop();
                // stop() may itself have removed the action, so the slot is looked at again before
                // it is emptied.
                if (entry->actions[i] == action) removeActionAt(entry, i);
            }
            // When an action pauses its own target, the rest of that target's actions wait until
            // it is resumed.
            if (entry->paused) break;
        }
    }
    // Cleared before compact(), so removals made by destructors during its releases take effect at
    // once instead of being deferred.
    m_inUpdate = false;
    compact();
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> running;
    if (TargetEntry* entry = find(target))
        for (Action* action : entry->actions)
            if (action) running.push_back(action);
    return running;
}

// Runs a small update() for one action, once per frame to make up, with the same deferred removal
// and a compact() after each step.
void ActionManager::catchUpAction(Action* action, float dt, long long frames) {
    if (m_inUpdate || !action || !(dt > 0.f) || frames <= 0) return;
    // The manager's own references may go in compact() during the loop, while action and target
    // are still used in the next round.
    RefPtr<Action> keep(action);
    Node* target = action->getOriginalTarget();
    RefPtr<Node> keepTarget(target);
    long long steps = frames;
    if (action->repeatsForever()) {
        // With a period of 1 s and dt of 1/60 s this is 60 frames, so 130 frames leave 130 % 60 =
        // 10 steps. A period that rounds to 0 leaves all frames to be stepped, up to the cap.
        const long long period = std::llround(action->repeatPeriod() / dt);
        if (period > 0) steps = frames % period;
    }
    steps = std::min<long long>(steps, kMaxCatchUpSteps);
    for (long long n = 0; n < steps; ++n) {
        // Looked up anew each round: the last step may have removed the action, and compact() may
        // have deleted the entry or moved the action to another index.
        TargetEntry* entry = find(target);
        if (!entry) return;
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it == entry->actions.end()) return;
        const std::size_t i = static_cast<std::size_t>(it - entry->actions.begin());
        m_inUpdate = true;
        action->step(dt);
        action->countStep();
        if (!entry->removed && entry->actions[i] == action && action->isDone()) {
            action->stop();
            if (entry->actions[i] == action) removeActionAt(entry, i);
        }
        m_inUpdate = false;
        compact();
    }
}

}  // namespace engine
