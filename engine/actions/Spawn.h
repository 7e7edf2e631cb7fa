/*
 * Declares an action that holds references to its members and reports itself done only through its
 * own flag, which step() sets once no member is still running.
 */
#pragma once
// Runs actions side by side; done when the longest is done. Spawn::create(a, b, nullptr).

#include <vector>

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        // The casts give a trailing nullptr the pointer type that the vector's initialiser list
        // needs.
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return m_done; }
    double getLeftover() const override { return m_leftover; }

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // Parallel to m_actions: entry i is true once member i has been stopped.
    std::vector<bool> m_finished;
    bool m_done = false;
    double m_elapsed = 0.0;
    double m_leftover = 0.0;
};

}  // namespace engine
