#pragma once
// Runs actions one after another. An action starts in the frame its predecessor ends; instant
// actions (and zero-length ones) run in that same frame. A timed action that ends part-way
// through a frame hands the rest of that frame to the next one, so steps shorter than a frame
// complete within the frame in which they end and the whole lasts its total duration; when
// nothing is left over (whole-frame durations) the next timed action takes its first step in
// the following frame. Sequence::create(a, b, c, nullptr) stops at the first null.

#include <cstddef>
#include <vector>

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return m_done; }
    double getLeftover() const override { return m_leftover; }
    std::size_t getActionCount() const { return m_actions.size(); }

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::size_t m_index = 0;
    bool m_currentStarted = false;
    bool m_done = false;
    double m_leftover = 0.0;
};

}  // namespace engine
