#pragma once
// Fades the node out from fully opaque to fully transparent.

#include "actions/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
