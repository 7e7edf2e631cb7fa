#pragma once
// Frame animations by name. The cache retains them.

#include <map>
#include <string>

#include "base/RefPtr.h"
#include "media/Animation.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache& instance();

    // Replaces an animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null for an unknown name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll() { m_animations.clear(); }

private:
    std::map<std::string, RefPtr<Animation>> m_animations;
};

}  // namespace engine
