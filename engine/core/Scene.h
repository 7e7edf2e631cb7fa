#pragma once
// The root of what the director shows: a node the size of the logical window whose position is
// its bottom-left corner (anchor (0.5, 0.5) for scaling and rotation). Its content size is the
// window it was last laid out for: the director lays it out again when the window differs.

#include "core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

protected:
    Scene() = default;
    void layoutForWindow(const Size& window) override { setContentSize(window); }
};

}  // namespace engine
