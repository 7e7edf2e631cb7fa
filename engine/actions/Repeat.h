#pragma once
// Runs an action `times` times back to back; each run restarts it from the node's state then.
// A timed inner action restarts in the frame the previous run ended and gets what that run
// left of the frame, so the whole lasts `times` durations even when one run is shorter than a
// frame.

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return m_done; }
    double getLeftover() const override { return m_leftover; }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_count = 0;
    bool m_innerRunning = false;
    bool m_done = false;
    double m_leftover = 0.0;
};

}  // namespace engine
