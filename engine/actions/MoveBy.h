#pragma once
// Moves the node by a fixed offset from where it is at the start. A move made by anything else
// while it runs (a dialog re-centred for a new window, another MoveBy) is kept: it shifts the
// path rather than being undone on the next update.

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
    Vec2 m_placed;  // where the last update put the node
};

}  // namespace engine
