#pragma once
// Base of every action. An action is started on a target node (startWithTarget), stepped once
// per frame with the fixed dt until isDone(), then stopped. The action manager owns running
// actions; an action does not retain its target (the manager does).

#include "base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed; leaves the target where it is.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state for progress t in [0, 1] (1 = the end value).
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const { return true; }
    // True for an action that never ends by itself (it runs until stopped), and the seconds
    // after which it is where it started (0 when it has no such period).
    virtual bool repeatsForever() const { return false; }
    virtual float repeatPeriod() const { return 0.f; }

    // Frames the action manager has stepped it.
    unsigned long long stepsTaken() const { return m_stepsTaken; }
    void countStep() { ++m_stepsTaken; }

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
    unsigned long long m_stepsTaken = 0;
};

}  // namespace engine
