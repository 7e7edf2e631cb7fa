/*
 * Adds a share of the angle to the rotation read at the start; the angle is not reduced, so 720
 * gives two full turns.
 */
#include "actions/RotateBy.h"

#include "core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->m_delta = deltaDegrees;
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from the start each time, so rounding errors do not build up.
    if (Node* target = getTarget()) target->setRotation(m_start + m_delta * t);
}

}  // namespace engine
