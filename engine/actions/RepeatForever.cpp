#include "actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    FiniteTimeAction* inner = m_inner.get();
    inner->step(dt);
    if (inner->isDone() && getTarget()) {
        inner->stop();
        inner->startWithTarget(getTarget());
    }
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
