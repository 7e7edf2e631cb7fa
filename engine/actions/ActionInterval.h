#pragma once
// An action spread over its duration. Each step adds dt to the elapsed time and calls
// update(elapsed / duration); the step that reaches the duration (within a microsecond, so 60
// steps of 1/60 s end a 1 s action) calls update(1) exactly and finishes, keeping the time it
// ran past the end as its leftover. A zero duration finishes on its first step.

#include "actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }
    double getLeftover() const override { return m_leftover; }
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

private:
    double m_elapsed = 0.0;
    double m_leftover = 0.0;
    bool m_done = false;
};

}  // namespace engine
