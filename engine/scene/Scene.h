#pragma once
// The root of what the director shows: a node the size of the logical window whose position is
// its bottom-left corner (anchor (0.5, 0.5) for scaling and rotation).

#include "scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
