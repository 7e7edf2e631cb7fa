#pragma once
// Steps every running action once per frame (it is the scheduler's first per-frame update).
//
// Ownership: the manager retains each action while it runs and each target while it has
// actions, so an action's callback may remove its node or stop its own action safely; what is
// removed during a step is released when the step is over.
// Order: targets in the order they first got an action, each target's actions in the order
// they were run. An action added during a step starts on the next frame; a removed one is not
// stepped again. Actions are started (startWithTarget) when added.

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // The first running action of the target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;
    unsigned numberOfRunningActions() const;
    // True when the next update() would step at least one action (an unpaused target has one).
    bool hasActionsToStep() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pausing also covers actions the target runs later, until resumed.
    bool isTargetPaused(const Node* target) const;
    // Drops the pause mark of a target being destroyed (it has no actions by then).
    void forgetTarget(const Node* target) { m_pausedTargets.erase(target); }

    // One frame of every unpaused target's actions.
    void update(float dt);
    // The target's running actions, in the order they were run.
    std::vector<Action*> actionsOf(const Node* target) const;
    // Steps a running action as if `frames` frames of dt had passed, even while its target is
    // paused: one that ends by itself at most until it has ended, one that repeats forever by
    // what is left of the frames after its whole periods (so it stands where it would); at most
    // kMaxCatchUpSteps steps. Does nothing inside update().
    void catchUpAction(Action* action, float dt, long long frames);
    static constexpr int kMaxCatchUpSteps = 60 * 60;

private:
    struct TargetEntry {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are actions removed during a step
        bool paused = false;           // mirrors m_pausedTargets
        bool removed = false;
        bool hasNullSlots = false;  // listed in m_entriesWithNullSlots
    };

    TargetEntry* find(const Node* target) const;
    void removeActionAt(TargetEntry* entry, std::size_t index);
    void removeTargetEntry(TargetEntry* entry);
    // Drops emptied slots and dead entries, then releases what was removed.
    void compact();
    void releaseDeferred();

    std::vector<TargetEntry*> m_targets;  // first-action order
    std::unordered_map<const Node*, TargetEntry*> m_byTarget;
    std::unordered_set<const Node*> m_pausedTargets;
    std::vector<Ref*> m_deferredReleases;
    bool m_inUpdate = false;
    std::vector<TargetEntry*> m_entriesWithNullSlots;  // slots emptied during a step
    bool m_hasRemovedTargets = false;
};

}  // namespace engine
