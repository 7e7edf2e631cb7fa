#include "media/Animation.h"

#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames)
        if (frame) animation->m_frames.emplace_back(frame);
    // A negative or non-number delay would make the action's duration meaningless.
    animation->m_delay = (std::isfinite(delayPerUnit) && delayPerUnit > 0.f) ? delayPerUnit : 0.f;
    animation->m_loops = loops;
    animation->autorelease();
    return animation;
}

}  // namespace engine
