#pragma once
// Plays a frame animation on a sprite: frame i shows from i * delay until (i + 1) * delay of
// each pass; the action lasts delay * frames * loops and ends on the last frame, so a callback
// sequenced after it runs once the animation has been seen through. createForever() repeats it
// without end. A target that is not a sprite is left alone.

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"
#include "media/Animation.h"

namespace engine {

class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    static Animate* createForever(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return !m_forever && ActionInterval::isDone(); }
    bool repeatsForever() const override { return m_forever; }
    float repeatPeriod() const override { return m_forever ? getDuration() : 0.f; }

private:
    Animate() = default;
    void showFrame(std::size_t index);

    RefPtr<Animation> m_animation;
    bool m_forever = false;
    double m_foreverElapsed = 0.0;
    std::size_t m_shown = static_cast<std::size_t>(-1);
};

}  // namespace engine
