#pragma once
// Moves the node's position in a straight line from where it is at the start to a fixed point.

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_start;
    Vec2 m_end;
};

}  // namespace engine
