/*
 * Drives one frame at a time and keeps the scene, the window mapping and the system objects in
 * step. Scene requests only fill m_nextScene; applyPendingScene makes the switch, normally at the
 * top of runFrame, and m_inFrame keeps runWithScene from switching in the middle of a frame. Each
 * size setter ends in updateWinSize, and runFrame compares its result with the scene's content
 * size to see whether a layout is due. An idle loop can ask stillFramesAhead and pass the answer
 * to skipStillFrames in place of running those frames.
 */
#include "core/Director.h"

#include <algorithm>
#include <chrono>

#include "base/AutoreleasePool.h"
#include "core/ActionManager.h"
#include "core/ControlInput.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/TouchDispatcher.h"
#include "core/TransitionFade.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();  // never destroyed: nodes may outlive static teardown
    return director;
}

Director::~Director() = default;

Director::Director() {
    m_scheduler = RefPtr<Scheduler>::adopt(new Scheduler());
    m_actionManager = RefPtr<ActionManager>::adopt(new ActionManager());
    m_touchDispatcher = RefPtr<TouchDispatcher>::adopt(new TouchDispatcher());
    m_controls = std::make_unique<ControlInput>();
    registerSystemUpdates();
    updateWinSize();
}

// The lambda holds a raw pointer, which stays valid because reset() keeps the same action manager.
// The manager is also the schedule's target, the key stillFramesAhead uses to name this update.
void Director::registerSystemUpdates() {
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate(actions, Scheduler::kPrioritySystem, false,
                                [actions](float dt) { actions->update(dt); });
}

// ---------------------------------------------------------------- window

void Director::setDesignResolution(float width, float height) {
    // Written as a negated test so that NaN is rejected along with zero and negatives;
    // updateWinSize divides by these sizes.
    if (!(width > 0.f) || !(height > 0.f)) return;
    m_designSize = Size(width, height);
    updateWinSize();
}

void Director::setFrameSize(float pixelWidth, float pixelHeight) {
    if (!(pixelWidth > 0.f) || !(pixelHeight > 0.f)) return;
    m_frameSize = Size(pixelWidth, pixelHeight);
    updateWinSize();
}

// The smaller ratio wins, so one axis equals the design size and the other is at least as large.
// Design 960x640 in a 1920x1080 frame: ratios 2 and 1.6875, factor 1.6875, logical window about
// 1137.8x640.
void Director::updateWinSize() {
    m_scaleFactor =
        std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
    m_winSize = Size(m_frameSize.width / m_scaleFactor, m_frameSize.height / m_scaleFactor);
}

void Director::setSafeAreaPixels(const Insets& pixels) {
    Insets clean;
    // Negative and NaN insets both fail the compare and become 0. NaN would otherwise never equal
    // itself and ask for a layout on every call.
    clean.left = pixels.left > 0.f ? pixels.left : 0.f;
    clean.top = pixels.top > 0.f ? pixels.top : 0.f;
    clean.right = pixels.right > 0.f ? pixels.right : 0.f;
    clean.bottom = pixels.bottom > 0.f ? pixels.bottom : 0.f;
    if (clean == m_safePixels) return;
    m_safePixels = clean;
    m_relayout = true;
}

Director::Insets Director::getSafeArea() const {
    Insets points;
    points.left = m_safePixels.left / m_scaleFactor;
    points.top = m_safePixels.top / m_scaleFactor;
    points.right = m_safePixels.right / m_scaleFactor;
    points.bottom = m_safePixels.bottom / m_scaleFactor;
    return points;
}

Vec2 Director::convertPixelToDesign(const Vec2& pixel) const {
    // Scales first, then flips y within the logical height: at factor 2 and height 640, pixel
    // (100, 200) becomes (50, 540). convertDesignToPixel undoes it in the reverse order.
    return Vec2(pixel.x / m_scaleFactor, m_winSize.height - pixel.y / m_scaleFactor);
}

Vec2 Director::convertDesignToPixel(const Vec2& point) const {
    return Vec2(point.x * m_scaleFactor, (m_winSize.height - point.y) * m_scaleFactor);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_animationInterval = seconds;
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    replaceScene(scene);
    // Inside a frame the scene waits for the next runFrame, as the current one may still be
    // stepping.
    if (!m_runningScene && !m_inFrame) applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // A later request replaces an earlier one that was not applied yet. Clearing the flag matters
    // when a transition had already handed over its scene: the new one has not entered.
    m_nextScene = scene;
    m_nextSceneEntered = false;
}

void Director::finishTransition(TransitionFade* transition, Scene* inScene) {
    // A scene change requested meanwhile wins over the end of the transition.
    if (m_runningScene.get() != transition || m_nextScene) return;
    m_nextScene = inScene;
    m_nextSceneEntered = true;
}

void Director::applyPendingScene() {
    // The request is taken out of the members before any callback runs, so a replaceScene made
    // inside onEnter or onExit is kept for the next frame.
    RefPtr<Scene> next = std::move(m_nextScene);
    m_nextScene.reset();
    const bool entered = m_nextSceneEntered;
    m_nextSceneEntered = false;
    if (!next || next == m_runningScene) return;
    // This reference keeps the old scene alive through its exit calls and the change of
    // m_runningScene.
    RefPtr<Scene> old = m_runningScene;

    auto* transition = dynamic_cast<TransitionFade*>(next.get());
    if (transition && !entered) {
        // The old scene stays on stage under the fade; the transition takes it off half-way.
        transition->setOutScene(old.get());
        m_runningScene = next;
        next->onEnter();
        return;
    }
    // At the end of a fade, `old` is the transition itself and `next` is its incoming scene. That
    // scene already had its onEnter, so only onEnterTransitionDidFinish is left to call.
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    if (!entered) next->onEnter();
    next->onEnterTransitionDidFinish();
}

// ---------------------------------------------------------------- frame

void Director::runFrame(Renderer* renderer) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    m_inFrame = true;
    if (m_nextScene) applyPendingScene();
    // The window changed since the scene was laid out: it follows before anything steps, so the
    // frame drawn is already in the new shape (also under a pause, e.g. the exit prompt).
    // The focus goes back on the control built in the place of the one it was on.
    if (m_runningScene && (m_relayout || !(m_runningScene->getContentSize() == m_winSize))) {
        // Cleared before the layout, so a requestRelayout made during windowResized still counts
        // for the next frame.
        m_relayout = false;
        // Must be read before windowResized, which may replace the control the place is measured
        // from.
        const FocusNavigator::Place focus = m_controls->focus().place();
        m_runningScene->windowResized(m_winSize);
        m_controls->focus().restore(focus);
    }
    if (!m_paused) m_scheduler->tick(getDeltaTime());
    const Clock::time_point stepped = Clock::now();
    if (renderer) drawScene(*renderer);
    const Clock::time_point drawn = Clock::now();
    // Drained after drawing, so objects autoreleased during the step last until the picture is
    // done.
    AutoreleasePool::instance().drain();
    ++m_totalFrames;
    m_inFrame = false;
    const Clock::time_point end = Clock::now();
    // The step cost is everything but the drawing: 3 ms of stepping, 5 ms of drawing and 1 ms of
    // draining give 4 and 5.
    m_lastFrameCost.stepNanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>((stepped - start) + (end - drawn)).count();
    m_lastFrameCost.drawNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(drawn - stepped).count();
}

bool Director::layoutDue() const {
    return m_relayout || (m_runningScene && !(m_runningScene->getContentSize() == m_winSize));
}

unsigned Director::stillFramesAhead() const {
    // The scene change and the layout are tested before the pause because runFrame carries them
    // out even while paused.
    if (m_nextScene) return 0;
    // A layout is due (the window, its safe area or the pictures chosen for it changed, maybe
    // from outside the loop: a download that came in): it runs even under a pause.
    if (layoutDue()) return 0;
    if (m_paused) return Scheduler::kNeverDue;
    if (m_actionManager->hasActionsToStep()) return 0;
    // The action manager's own update stays scheduled even when idle. It was just found to have
    // nothing to step, so it is named here as the update to disregard.
    return m_scheduler->emptyTicksAhead(m_actionManager.get());
}

void Director::skipStillFrames(unsigned frames) {
    // Under a pause the timers stand still but the frames still count, as in runFrame.
    if (!m_paused) m_scheduler->skipEmptyTicks(frames, getDeltaTime());
    m_totalFrames += frames;
}

void Director::drawScene(Renderer& renderer) {
    if (m_runningScene) m_runningScene->visit(renderer, AffineTransform::identity());
    m_controls->focus().draw(renderer);
}

void Director::reset() {
    m_nextScene.reset();
    m_nextSceneEntered = false;
    // Moved to a local first, so getRunningScene() already gives null while the scene exits and
    // cleans up.
    if (RefPtr<Scene> running = std::move(m_runningScene)) {
        m_runningScene.reset();
        running->onExit();
        running->cleanup();
    }
    m_actionManager->removeAllActions();
    m_scheduler->purge();
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->cancelAllTouches();
    m_touchDispatcher->setDispatchEvents(true);
    // The dispatcher is a new object from here on; a pointer fetched before reset() must be
    // fetched again.
    m_touchDispatcher = RefPtr<TouchDispatcher>::adopt(new TouchDispatcher());
    m_controls->reset();
    // Has to follow purge(), which removed the action manager's update with the rest; without it
    // no action would step again.
    registerSystemUpdates();
    AutoreleasePool::instance().drain();
    m_designSize = Size(960.f, 640.f);
    m_frameSize = Size(960.f, 640.f);
    m_safePixels = Insets();
    m_relayout = false;
    updateWinSize();
    m_paused = false;
    m_animating = true;
    m_ended = false;
    m_inFrame = false;
    m_animationInterval = 1.0 / 60.0;
    m_totalFrames = 0;
}

}  // namespace engine
