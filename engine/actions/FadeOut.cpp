/*
 * A FadeTo with a fixed end of 0 and a fixed start of 255.
 */
#include "actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initFade(duration, 0);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base start, which stores the node's current opacity.
    setStartOpacity(255);
}

}  // namespace engine
