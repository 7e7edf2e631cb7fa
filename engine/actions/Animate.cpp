/*
 * Maps progress to a frame index and gives the sprite a new frame only when that index changes. A
 * finite run takes its clock from ActionInterval, an endless one keeps its own, and both go
 * through update() to showFrame().
 */
#include "actions/Animate.h"

#include <cmath>

#include "scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->m_animation = animation;
    action->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    action->autorelease();
    return action;
}

Animate* Animate::createForever(Animation* animation) {
    Animate* action = create(animation);
    if (action) {
        action->m_forever = true;
        // getDuration() then reports one pass instead of all the loops.
        action->setDuration(animation->getDuration());
    }
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_foreverElapsed = 0.0;
    // No frame has this index, so the first frame is set even when the action is started a second
    // time.
    m_shown = static_cast<std::size_t>(-1);
    showFrame(0);
}

void Animate::step(float dt) {
    if (!m_forever) {
        ActionInterval::step(dt);
        return;
    }
    const double pass = m_animation->getDuration();
    if (pass <= 0.0) return;
    // The remainder carries into the next pass: with a pass of 0.5 s, 0.48 plus 0.04 gives 0.02.
    m_foreverElapsed = std::fmod(m_foreverElapsed + dt, pass);
    update(static_cast<float>(m_foreverElapsed / pass));
}

void Animate::update(float t) {
    const std::size_t frames = m_animation->getFrames().size();
    if (frames == 0) return;
    const unsigned loops = m_forever ? 1u : std::max(1u, m_animation->getLoops());
    double pass = static_cast<double>(t) * loops;
    double within = pass - std::floor(pass);
    // The very end of the action shows the last frame, not the first of a new pass.
    if (t >= 1.f) within = 1.0;
    // With 4 frames and 2 loops, t = 0.625 gives pass 1.25, within 0.25 and index 1. The small
    // addend keeps a product just below a whole number from picking the frame before.
    std::size_t index = static_cast<std::size_t>(within * static_cast<double>(frames) + 1e-6);
    if (index >= frames) index = frames - 1;
    showFrame(index);
}

void Animate::showFrame(std::size_t index) {
    if (index == m_shown) return;
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = m_animation->getFrames();
    if (!sprite || index >= frames.size()) return;
    sprite->setDisplayFrame(frames[index].get());
    m_shown = index;
}

}  // namespace engine
