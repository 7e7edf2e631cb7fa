#pragma once
// Moves the node by a fixed offset from where it is at the start.

#include "actions/ActionInterval.h"
#include "base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_start;
    Vec2 m_delta;
};

}  // namespace engine
