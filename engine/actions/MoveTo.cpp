/*
 * Interpolates from a position read in startWithTarget() rather than create(), so a rerun begins
 * wherever the node is then.
 */
#include "actions/MoveTo.h"

#include "core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->m_end = position;
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    // The end is set directly because start + (end - start) can round to a slightly different
    // value.
    if (Node* target = getTarget()) target->setPosition(t >= 1.f ? m_end : m_start + (m_end - m_start) * t);
}

}  // namespace engine
