/*
 * Keeps one shared map from name to retained animation: adding null changes nothing, a lookup
 * hands back a borrowed pointer, and removing drops only the cache's own reference.
 */
#include "media/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) m_animations[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    m_animations.erase(name);
}

}  // namespace engine
