// The director: the fitting rule, scene changes between frames, the fade through black, pause,
// loop flags and the frame order.

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/Actions.h"
#include "base/RefPtr.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/TouchDispatcher.h"
#include "core/TransitionFade.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

using DirectorTest = CoreTest;

// The scale is the smaller of width / 960 and height / 640, and the window is the pixel size
// divided by it. For 1280x720 the ratios are 1.333 and 1.125, so the scale is 1.125 and the width
// grows to 1280 / 1.125 = 1137.78. For 1024x768 the width ratio is smaller, so the height grows to
// 720 instead. Neither side falls below the design size.
TEST_F(DirectorTest, FittingRuleKeepsOneScaleAndWidensTheLogicalWindow) {
    struct Case {
        float pixelW, pixelH;
        float factor, winW, winH;
    };
    const Case cases[] = {
        {960, 640, 1.f, 960, 640},
        {1280, 720, 1.125f, 1137.78f, 640},
        {2340, 1080, 1.6875f, 1386.67f, 640},
        {1024, 768, 1.0666667f, 960, 720},
        {480, 320, 0.5f, 960, 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelW);
        director()->setDesignResolution(960, 640);
        director()->setFrameSize(c.pixelW, c.pixelH);
        EXPECT_NEAR(director()->getScaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(director()->getWinSize().width, c.winW, 0.01f);
        EXPECT_NEAR(director()->getWinSize().height, c.winH, 0.01f);
    }
    // Pixels are y-down from the top-left; design points y-up from the bottom-left.
    director()->setFrameSize(1280, 720);
    // The top-right pixel maps to the far corner of the widened window, so x ends at 1137.78 and
    // not at 960.
    const Vec2 p = director()->convertPixelToDesign(Vec2(1280, 0));
    EXPECT_NEAR(p.x, 1137.78f, 0.01f);
    EXPECT_NEAR(p.y, 640.f, 0.01f);
    const Vec2 back = director()->convertDesignToPixel(Vec2(0, 0));
    EXPECT_NEAR(back.y, 720.f, 0.01f);
    director()->setFrameSize(0, 720);  // refused: keeps the last good size
    EXPECT_NEAR(director()->getScaleFactor(), 1.125f, 1e-4f);
}

// replaceScene() only queues the scene; the next runFrame() swaps before it draws. That is why the
// log has no "draw first", and why the old scene exits before the new one enters.
TEST_F(DirectorTest, ReplaceSceneAppliesAtTheStartOfTheNextFrame) {
    Scene* first = Scene::create();
    first->addChild(LoggingNode::create(&log, "first"));
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);

    Scene* second = Scene::create();
    second->addChild(LoggingNode::create(&log, "second"));
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    RecordingRenderer renderer;
    director()->runFrame(&renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second", "draw second"}));
    EXPECT_EQ(director()->getRunningScene(), second);
}

// Counts its per-frame updates. create() hands out an autoreleased node, so a parent or a RefPtr
// has to hold it if it is to last past the frame.
class Stepper : public Node {
public:
    static Stepper* create() {
        auto* n = new Stepper();
        n->autorelease();
        return n;
    }
    void update(float) override { ++steps; }
    int steps = 0;
};

// At 60 frames a second the one-second fade spans frames 1 to 60 with its switch at frame 30. The
// overlay is the last quad drawn, and its alpha is frame / 30 * 255 on the way down: frame 15
// gives 127.5, rounded to 128, and frame 29 gives 246.5, rounded to 247.
TEST_F(DirectorTest, FadeRunsOldSceneThenNewOneThroughBlack) {
    Scene* oldScene = Scene::create();
    oldScene->addChild(LoggingNode::create(&log, "old"));
    const RefPtr<Stepper> oldStepper(Stepper::create());  // outlives its scene for the check
    oldScene->addChild(oldStepper.get());
    oldStepper->scheduleUpdate();
    director()->runWithScene(oldScene);

    Scene* newScene = Scene::create();
    newScene->addChild(LoggingNode::create(&log, "new"));
    TransitionFade* fade = TransitionFade::create(1.0f, newScene);
    director()->replaceScene(fade);
    // Drops "enter old", so the checks below see only what the fade itself causes.
    log.clear();

    RecordingRenderer renderer;
    std::vector<int> overlay;
    for (int frame = 1; frame <= 61; ++frame) {
        renderer.quads.clear();
        director()->runFrame(&renderer);
        // Index is frame - 1. Frame 61 is left out because the fade has handed over to the new
        // scene by the end of that frame.
        if (frame <= 60) overlay.push_back(renderer.quads.back().corners[0].color.a);
        if (frame == 29) {
            EXPECT_EQ(log.back(), "draw old");
        }
        if (frame == 31) {
            EXPECT_EQ(log.back(), "draw new");
        }
    }
    // Darkens to black at the half (frame 30), brightens back by the end (frame 60).
    EXPECT_EQ(overlay[14], 128);
    EXPECT_EQ(overlay[29], 255);  // frame 30: the new scene shows, starting from black
    EXPECT_EQ(overlay[28], 247);
    EXPECT_EQ(overlay[59], 0);
    EXPECT_EQ(director()->getRunningScene(), newScene);
    // Frame 30 still steps the old scene although it already shows the new one, hence 30 steps and
    // not 29.
    EXPECT_EQ(oldStepper->steps, 30);  // stepped up to the frame it left the stage
    const auto exitOld = std::find(log.begin(), log.end(), "exit old");
    const auto enterNew = std::find(log.begin(), log.end(), "enter new");
    ASSERT_NE(exitOld, log.end());
    // A missing "enter new" would give end() and pass here; the count below catches that. It also
    // proves that the handover at the end of the fade does not enter the new scene a second time.
    EXPECT_LT(exitOld, enterNew);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter new"), 1);
}

// A screen's timer: counts its firings and says when the node is destroyed.
class TimedNode : public Node {
public:
    // The flag must outlive the node, since the destructor writes through this pointer without a
    // null check.
    static TimedNode* create(bool* destroyed) {
        auto* n = new TimedNode();
        n->m_destroyed = destroyed;
        n->autorelease();
        return n;
    }
    ~TimedNode() override { *m_destroyed = true; }
    // The timer starts on entry, after the base class has done its own part. 0.1 s is 6 frames, so
    // 30 frames give the 5 ticks the test expects.
    void onEnter() override {
        Node::onEnter();
        schedule(schedule_selector(TimedNode::tick), 0.1f);
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

private:
    bool* m_destroyed = nullptr;
};

TEST_F(DirectorTest, AScreenLeftBehindStopsItsTimersAndGoes) {
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "through a fade" : "replaced at once");
        bool destroyed = false;
        Scene* oldScene = Scene::create();
        TimedNode* timed = TimedNode::create(&destroyed);
        oldScene->addChild(timed);
        // This action never finishes by itself, so only the cleanup of the departing scene can end
        // it.
        timed->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
        director()->runWithScene(oldScene);
        runFrames(30);
        ASSERT_EQ(timed->ticks, 5);

        Scene* next = Scene::create();
        director()->replaceScene(fade ? static_cast<Scene*>(TransitionFade::create(0.5f, next)) : next);
        // A 0.5 s fade needs 30 frames plus the handover, and 40 leaves room for both. A plain
        // replacement needs just one.
        runFrames(fade ? 40 : 1);
        ASSERT_EQ(director()->getRunningScene(), next);
        // Nothing holds the old screen any more: no timer, no action, so it is gone.
        EXPECT_TRUE(destroyed) << "the left screen is still held, its timer firing " << timed->ticks
                               << " times";
        // Once the flag is set, timed is dangling. It may be read only in this branch, which tells
        // whether the timer or the action is the holder.
        if (!destroyed) {
            EXPECT_FALSE(timed->isScheduled(schedule_selector(TimedNode::tick)));
            EXPECT_EQ(timed->numberOfRunningActions(), 0u);
        }
        // Runs while the flag is still in scope, because a node that was still held would write to
        // it when it goes.
        director()->reset();
    }
}

// With the switch at frame 30, a change at frame 10 finds the old scene on stage and the target
// never entered, so the target must not log an exit either. At frame 40 the old scene has already
// left, and only the target has to exit. No renderer is passed, so no draw entries appear.
TEST_F(DirectorTest, SceneChangeDuringAFadeTakesDownBothScenesOfTheFade) {
    for (int changeAtFrame : {10, 40}) {  // before and after the half-way switch
        SCOPED_TRACE(changeAtFrame);
        // On the second pass this also discards the "exit last" that reset() logged.
        log.clear();
        Scene* oldScene = Scene::create();
        oldScene->addChild(LoggingNode::create(&log, "old"));
        director()->runWithScene(oldScene);
        Scene* fadeTarget = Scene::create();
        fadeTarget->addChild(LoggingNode::create(&log, "target"));
        director()->replaceScene(TransitionFade::create(1.f, fadeTarget));
        runFrames(changeAtFrame);
        Scene* last = Scene::create();
        last->addChild(LoggingNode::create(&log, "last"));
        director()->replaceScene(last);
        runFrames(1);
        EXPECT_EQ(director()->getRunningScene(), last);
        // Touch dispatch must be on afterwards, whichever half of the fade was cut short.
        EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
        const std::vector<std::string> expected =
            changeAtFrame < 30 ? std::vector<std::string>{"enter old", "exit old", "enter last"}
                               : std::vector<std::string>{"enter old", "exit old", "enter target",
                                                          "exit target", "enter last"};
        EXPECT_EQ(log, expected);
        director()->reset();
    }
}

TEST_F(DirectorTest, PauseFreezesStepsButKeepsDrawingAndCountingFrames) {
    Scene* scene = Scene::create();
    scene->addChild(LoggingNode::create(&log, "n"));
    Stepper* stepper = Stepper::create();
    scene->addChild(stepper);
    stepper->scheduleUpdate();
    director()->runWithScene(scene);
    director()->pause();
    RecordingRenderer renderer;
    // The renderer is passed so that the draw entries can prove each paused frame was still drawn.
    runFrames(3, &renderer);
    EXPECT_EQ(stepper->steps, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw n"), 3);
    EXPECT_EQ(director()->getTotalFrames(), 3u);
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(DirectorTest, LoopFlagsAndResetGiveACleanDirector) {
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    director()->startAnimation();
    EXPECT_TRUE(director()->isAnimating());
    // end() only raises a flag: the director still accepts a scene afterwards, and reset() lowers
    // the flag again.
    director()->end();
    EXPECT_TRUE(director()->hasEnded());

    Scene* scene = Scene::create();
    scene->addChild(LoggingNode::create(&log, "n"));
    director()->runWithScene(scene);
    director()->reset();
    EXPECT_EQ(log.back(), "exit n");
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

// A scene takes its size from the window when it is created, so the frame size has to be set
// first. Here 2340 / 1.6875 gives 1386.67. The zero origin shows that no anchor offset shifts the
// scene.
TEST_F(DirectorTest, SceneSizeIsTheLogicalWindow) {
    director()->setFrameSize(2340, 1080);
    Scene* scene = Scene::create();
    EXPECT_NEAR(scene->getContentSize().width, 1386.67f, 0.01f);
    EXPECT_EQ(scene->boundingBox().origin, Vec2());
}

}  // namespace
}  // namespace engine::testing
