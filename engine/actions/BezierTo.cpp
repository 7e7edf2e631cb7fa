/*
 * Samples a cubic curve whose first point is the node's position at the start, so the same
 * settings trace a different path from each starting place.
 */
#include "actions/BezierTo.h"

#include "core/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->m_config = config;
    action->autorelease();
    return action;
}

// The four weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec2 BezierTo::pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Setting the end point directly keeps a t above 1 from running past it.
    target->setPosition(t >= 1.f ? m_config.endPosition
                                 : pointAt(m_start, m_config.controlPoint_1, m_config.controlPoint_2,
                                           m_config.endPosition, t));
}

}  // namespace engine
