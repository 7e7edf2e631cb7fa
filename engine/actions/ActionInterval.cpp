#include "actions/ActionInterval.h"

namespace engine {

namespace {
// Float steps of 1/60 s add up to a hair under or over whole seconds; within this the action
// counts as having reached its end.
constexpr double kEndTolerance = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_done = false;
}

void ActionInterval::step(float dt) {
    if (m_done) return;
    m_elapsed += dt;
    const double duration = getDuration();
    if (duration <= 0.0 || m_elapsed >= duration - kEndTolerance) {
        m_done = true;
        update(1.f);
        return;
    }
    update(static_cast<float>(m_elapsed / duration));
}

}  // namespace engine
