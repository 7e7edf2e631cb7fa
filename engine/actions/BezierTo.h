#pragma once
// Moves the node along a cubic Bézier curve from where it is at the start, through two control
// points, to an end point (all in the parent's space).

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Point of the curve from p0 at t = 0 to p3 at t = 1.
    static Vec2 pointAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t);

private:
    Vec2 m_start;
    BezierConfig m_config;
};

}  // namespace engine
