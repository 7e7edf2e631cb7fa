/*
 * Plays the fade as a scene that holds the two real ones and counts update() calls against a frame
 * total. m_outOnStage and m_inOnStage record which held scene this one still has to take down, and
 * m_finished records that the director has been handed the incoming scene. update() moves these
 * flags forward, visit() and the overlay opacity read them, and onExit() uses them to undo what is
 * left when the fade is cut short.
 */
#include "core/TransitionFade.h"

#include <algorithm>

#include "base/Create.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "core/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    if (!scene) return nullptr;
    return autoreleaseIfInit(new TransitionFade(), &TransitionFade::initWithDuration, duration, scene);
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    if (!Scene::init()) return false;
    m_inScene = scene;
    m_duration = std::max(0.f, duration);
    m_totalFrames = Scheduler::framesFor(m_duration);
    // The division rounds down, so 5 frames split into 2 for the fade out and 3 for the fade in.
    m_halfFrames = m_totalFrames / 2;
    return true;
}

void TransitionFade::setOutScene(Scene* outScene) {
    m_outScene = outScene;
    // Read once, at the hand-over: a scene that is not running by then is neither drawn nor exited
    // here.
    m_outOnStage = outScene && outScene->isRunning();
}

float TransitionFade::getProgress() const {
    if (m_totalFrames == 0) return m_finished ? 1.f : 0.f;
    return std::min(1.f, static_cast<float>(m_frames) / static_cast<float>(m_totalFrames));
}

// With 60 frames in all, frame 15 gives 15/30 and frame 45 gives 1 - 15/30; both are 0.5, which
// rounds to 128. A half with no frames skips its division and counts as already complete.
uint8_t TransitionFade::getOverlayOpacity() const {
    float alpha;
    if (!m_inOnStage)
        alpha = m_halfFrames == 0 ? 1.f : static_cast<float>(m_frames) / static_cast<float>(m_halfFrames);
    else {
        const unsigned secondHalf = m_totalFrames - m_halfFrames;
        alpha = secondHalf == 0
                    ? 0.f
                    : 1.f - static_cast<float>(m_frames - m_halfFrames) / static_cast<float>(secondHalf);
    }
    return static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f);
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    scheduleUpdate();
}

void TransitionFade::update(float) {
    if (m_finished) return;
    // One step per call whatever the elapsed time, so a slow frame lengthens the fade instead of
    // skipping part of it.
    ++m_frames;
    if (m_frames >= m_halfFrames && !m_inOnStage) {
        exitOutScene();
        enterInScene();
    }
    if (m_frames >= m_totalFrames) {
        // Set before finishTransition(), so that an onExit() from there on leaves the incoming
        // scene running.
        m_finished = true;
        unscheduleUpdate();
        Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
        Director::getInstance()->finishTransition(this, m_inScene.get());
    }
}

void TransitionFade::exitOutScene() {
    if (!m_outOnStage) return;
    m_outOnStage = false;
    // This reference keeps the scene alive through both calls even if m_outScene is reset
    // meanwhile.
    const RefPtr<Scene> out = m_outScene;
    out->onExit();
    out->cleanup();
}

void TransitionFade::enterInScene() {
    if (m_inOnStage) return;
    m_inOnStage = true;
    m_inScene->onEnter();
}

void TransitionFade::onExit() {
    // Left before the end (another scene change): take down whatever is still on stage, except
    // the incoming scene once the director has taken it over.
    exitOutScene();
    if (m_inOnStage && !m_finished) {
        m_inOnStage = false;
        m_inScene->onExit();
        m_inScene->cleanup();
    }
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    Scene::onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    m_outScene.reset();
    if (!m_finished) m_inScene.reset();
}

void TransitionFade::layoutForWindow(const Size& window) {
    Scene::layoutForWindow(window);
    if (m_outScene && m_outOnStage) m_outScene->windowResized(window);
    if (m_inScene) m_inScene->windowResized(window);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = m_inOnStage ? m_inScene.get() : (m_outOnStage ? m_outScene.get() : nullptr);
    if (shown) shown->visit(renderer, parentToWorld);
    const Size win = Director::getInstance()->getWinSize();
    const Color4B black(0, 0, 0, getOverlayOpacity());
    const Vertex corners[4] = {{{0.f, 0.f}, black, {0.f, 1.f}},
                               {{win.width, 0.f}, black, {1.f, 1.f}},
                               {{0.f, win.height}, black, {0.f, 0.f}},
                               {{win.width, win.height}, black, {1.f, 0.f}}};
    renderer.drawQuad(nullptr, corners);
}

}  // namespace engine
