/*
 * Places the node at a share t of the offset from a start point that update() keeps adjusting.
 */
#include "actions/MoveBy.h"

#include "core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->m_delta = delta;
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_placed = m_start;
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // If the node was placed at x = 10 and is found at 13, the start shifts by 3 and the remaining
    // path with it.
    m_start = m_start + (target->getPosition() - m_placed);
    m_placed = m_start + m_delta * t;
    target->setPosition(m_placed);
}

}  // namespace engine
