#pragma once
// The one director: runs one scene at a time, owns the scheduler, the action manager and the
// touch dispatcher, and maps the window onto the design resolution.
//
// Fitting rule: factor = min(frameW / designW, frameH / designH) on both axes; the logical
// window (getWinSize) is frame / factor, so it is at least the design size.
// Frame order of runFrame(): apply a pending scene change; lay the running scene out again if
// the window changed since it was (Node::windowResized, also while paused); unless paused, one scheduler tick
// (which steps the actions first); draw the running scene if a renderer is given; drain the
// autorelease pool; count the frame. Scene changes requested at any time (also from touch
// handlers and steps) are applied at the start of the next runFrame, never mid-step.

#include <cstdint>
#include <memory>

#include "base/Geometry.h"
#include "base/RefPtr.h"

namespace engine {

class ActionManager;
class ControlInput;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionFade;

class Director {
public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- window and design resolution ---
    void setDesignResolution(float width, float height);
    void setFrameSize(float pixelWidth, float pixelHeight);
    Size getDesignResolution() const { return m_designSize; }
    Size getFrameSize() const { return m_frameSize; }
    // Logical window in design points.
    Size getWinSize() const { return m_winSize; }
    Size getVisibleSize() const { return m_winSize; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // Pixels per design point.
    float getScaleFactor() const { return m_scaleFactor; }
    // The edges of the window a notch or rounded corners hide, in window pixels (a phone's page
    // reads them from CSS env(safe-area-inset-*)). A change lays the running scene out again
    // like a change of size; getSafeArea() gives them in design points for the current fit.
    struct Insets {
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
        bool operator==(const Insets& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };
    void setSafeAreaPixels(const Insets& pixels);
    Insets getSafeArea() const;
    // The running scene is laid out again at the start of the next frame, as after a resize
    // (the pictures chosen for the window arrived late: ScreenShape).
    void requestRelayout() { m_relayout = true; }
    // Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertPixelToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToPixel(const Vec2& point) const;

    // --- scenes ---
    // Null scenes are ignored. The first scene enters the stage at once (outside a frame);
    // otherwise runWithScene is replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene on stage (a transition while one runs), or null.
    Scene* getRunningScene() const { return m_runningScene.get(); }
    bool isSceneChangePending() const { return static_cast<bool>(m_nextScene); }

    // --- loop control ---
    // Freezes the scheduler and the actions; drawing and touch dispatch go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // The main loop stops stepping while the animation is stopped (background).
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Asks the main loop to finish.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    // The fixed step, in seconds.
    float getDeltaTime() const { return 1.f / 60.f; }

    // One fixed step; see the frame order above.
    void runFrame(Renderer* renderer);
    // Draws the running scene without stepping.
    void drawScene(Renderer& renderer);
    // How many coming frames cannot change the scene: none run an action, a per-frame update
    // or a timer, and no scene change is pending. 0 when the next frame may change something;
    // Scheduler::kNeverDue when nothing will until an input arrives.
    unsigned stillFramesAhead() const;
    // The running scene must be laid out again before the next frame is drawn (the window,
    // its safe area or the pictures chosen for it changed).
    bool layoutDue() const;
    // Counts `frames` frames (at most stillFramesAhead()) without running them: the frame
    // counter and every timer's count move on exactly as runFrame(nullptr) would move them.
    void skipStillFrames(unsigned frames);
    uint64_t getTotalFrames() const { return m_totalFrames; }
    // Wall-clock cost of the last runFrame: its step (scene change, scheduler, actions, pool)
    // and its drawing, in nanoseconds. For the frame-times log only; no game logic reads it.
    struct FrameCost {
        int64_t stepNanos = 0;
        int64_t drawNanos = 0;
    };
    const FrameCost& lastFrameCost() const { return m_lastFrameCost; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    // Keys and pads: their actions, what is held, the focus (drawn over the scene).
    ControlInput* getControls() const { return m_controls.get(); }

    // Back to a freshly started director: the scene leaves the stage and is released, every
    // schedule, action and handler removed, the pool drained, flags and counters reset. The
    // application's shutdown runs it; tests run it for a clean start.
    void reset();

private:
    friend class TransitionFade;
    Director();
    ~Director();

    void applyPendingScene();
    void updateWinSize();
    // The transition is done: its incoming scene becomes the running scene without re-entering.
    void finishTransition(TransitionFade* transition, Scene* inScene);
    void registerSystemUpdates();

    RefPtr<Scheduler> m_scheduler;
    RefPtr<ActionManager> m_actionManager;
    RefPtr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<ControlInput> m_controls;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    bool m_nextSceneEntered = false;  // set when a transition hands over its entered scene

    Size m_designSize{960.f, 640.f};
    Size m_frameSize{960.f, 640.f};
    Size m_winSize{960.f, 640.f};
    float m_scaleFactor = 1.f;
    Insets m_safePixels;
    bool m_relayout = false;  // the safe area or the pictures changed since the scene was laid out
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
    bool m_inFrame = false;
    double m_animationInterval = 1.0 / 60.0;
    uint64_t m_totalFrames = 0;
    FrameCost m_lastFrameCost;
};

}  // namespace engine
