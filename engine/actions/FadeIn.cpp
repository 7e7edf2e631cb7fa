/*
 * A FadeTo with a fixed end of 255 and a fixed start of 0.
 */
#include "actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initFade(duration, 255);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base start, which stores the node's current opacity.
    setStartOpacity(0);
}

}  // namespace engine
