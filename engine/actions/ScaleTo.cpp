/*
 * Interpolates the two axes independently from the scales read at the start, so a node with
 * unequal scales can end with equal ones.
 */
#include "actions/ScaleTo.h"

#include "core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->m_endX = scaleX;
    action->m_endY = scaleY;
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // The exact end values are set here, free of the rounding in the formula below.
    if (t >= 1.f) {
        target->setScaleX(m_endX);
        target->setScaleY(m_endY);
        return;
    }
    // A change of sign passes through zero width: from 1 to -1, t = 0.5 gives 0.
    target->setScaleX(m_startX + (m_endX - m_startX) * t);
    target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

}  // namespace engine
