#pragma once
// Fades the node in from fully transparent to fully opaque.

#include "actions/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
};

}  // namespace engine
