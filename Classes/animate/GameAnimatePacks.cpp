/*
 * Forwards pack and animation requests to the shared AnimationPackLoader, and answers a null name
 * itself with false, null or no action, so the loader is not called with one. initWithFirstFrame
 * goes another way: it looks the animation up in AnimationCache and sets up a sprite the caller
 * already has.
 */
#include "animate/GameAnimatePacks.h"

#include "actions/Animate.h"
#include "actions/AnimationPackLoader.h"
#include "media/Animation.h"
#include "media/AnimationCache.h"
#include "scene/Sprite.h"

namespace {
engine::AnimationPackLoader& loader() {
    return engine::AnimationPackLoader::instance();
}
}  // namespace

bool GameAnimatePacks::loadPack(const char* packPath) {
    return packPath && loader().loadPack(packPath);
}

void GameAnimatePacks::freePack(const char* packPath) {
    if (packPath) loader().freePack(packPath);
}

engine::FiniteTimeAction* GameAnimatePacks::createAnimateOnce(const char* animationName) {
    return animationName ? loader().createOneShotAction(animationName) : nullptr;
}

engine::Sprite* GameAnimatePacks::createAnimationSprite(const char* animationName) {
    return animationName ? loader().createAnimationSprite(animationName) : nullptr;
}

engine::Sprite* GameAnimatePacks::createLoopingSprite(const char* animationName) {
    return animationName ? loader().createLoopingSprite(animationName) : nullptr;
}

bool GameAnimatePacks::initWithFirstFrame(engine::Sprite* sprite, const char* animationName) {
    if (!sprite || !animationName) return false;
    engine::Animation* animation = engine::AnimationCache::instance().animationByName(animationName);
    // front() on an empty list is undefined behaviour, so an animation without frames must be
    // refused before the next step.
    if (!animation || animation->getFrames().empty()) return false;
    if (!sprite->initWithSpriteFrame(animation->getFrames().front().get())) return false;
    // Both flags are written even when false, replacing any flip the sprite had.
    sprite->setFlipX(animation->getFlipX());
    sprite->setFlipY(animation->getFlipY());
    return true;
}
