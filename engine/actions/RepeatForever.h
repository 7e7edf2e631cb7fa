#pragma once
// Runs an action over and over until stopped; each run restarts in the frame the previous one
// ended and gets what that run left of the frame, so the period stays exact. Never done. An
// instant inner action runs once per frame.

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    bool repeatsForever() const override { return true; }
    float repeatPeriod() const override;
    bool isInstant() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace engine
