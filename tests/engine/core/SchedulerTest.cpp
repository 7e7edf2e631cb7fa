// The scheduler: order of per-frame updates and interval steps, whole-frame timing, changes made
// from inside a step, pausing, and target lifetime.

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/MoveBy.h"
#include "base/StringUtils.h"
#include "core/ActionManager.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* log, std::string name) {
        auto* p = new Probe();
        p->log = log;
        p->name = std::move(name);
        p->autorelease();
        return p;
    }
    void update(float) override { record("update"); }
    void stepA(float dt) {
        lastDt = dt;
        record("a");
    }
    void stepB(float) { record("b"); }
    void record(const char* what) {
        frames.push_back(Director::getInstance()->getTotalFrames() + 1);
        if (log) log->push_back(name + "." + what);
        if (onStep) onStep();
    }

    std::vector<std::string>* log = nullptr;
    std::string name;
    std::vector<uint64_t> frames;  // 1-based frame numbers of each call
    float lastDt = 0.f;
    std::function<void()> onStep;
};

class SchedulerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    Probe* add(const std::string& name) {
        Probe* p = Probe::create(&log, name);
        scene->addChild(p);
        return p;
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenIntervalStepsInSchedulingOrder) {
    Probe* late = add("late");
    Probe* early = add("early");
    Probe* same = add("same");
    late->schedule(schedule_selector(Probe::stepA));
    late->scheduleUpdateWithPriority(5);
    early->schedule(schedule_selector(Probe::stepA));
    early->scheduleUpdateWithPriority(-5);
    same->scheduleUpdateWithPriority(5);
    runFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early.update", "late.update", "same.update", "late.a", "early.a"}));
}

TEST_F(SchedulerTest, IntervalsCountWholeFramesWithoutDrift) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> expected;  // within the first 200 frames
    };
    const Case cases[] = {
        {0.8f, Scheduler::kRepeatForever, 0.f, {48, 96, 144, 192}},
        {1.0f, Scheduler::kRepeatForever, 0.f, {60, 120, 180}},
        {0.f, 3, 0.f, {1, 2, 3, 4}},  // every frame, the first firing and three repeats
        {0.5f, 1, 2.f, {120, 150}},   // the delay replaces the first interval
        {0.001f, 1, 0.f, {1, 2}},     // under half a frame: every frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        director()->reset();
        SetUp();
        Probe* p = add("p");
        p->schedule(schedule_selector(Probe::stepA), c.interval, c.repeat, c.delay);
        runFrames(200);
        EXPECT_EQ(p->frames, c.expected);
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterTheDelayAndPassesTheElapsedTime) {
    Probe* p = add("p");
    p->scheduleOnce(schedule_selector(Probe::stepA), 0.5f);
    runFrames(100);
    EXPECT_EQ(p->frames, (std::vector<uint64_t>{30}));
    EXPECT_NEAR(p->lastDt, 0.5f, 1e-4f);
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::stepA)));
}

TEST_F(SchedulerTest, StepsAddedDuringATickStartNextFrameAndRemovedOnesStopAtOnce) {
    Probe* first = add("first");
    Probe* second = add("second");
    Probe* added = add("added");
    first->scheduleUpdate();
    second->schedule(schedule_selector(Probe::stepA));
    first->onStep = [&] {
        if (first->frames.size() != 1) return;
        second->unschedule(schedule_selector(Probe::stepA));
        added->scheduleUpdate();
        added->schedule(schedule_selector(Probe::stepB));
    };
    runFrames(2);
    EXPECT_TRUE(second->frames.empty());
    EXPECT_EQ(added->frames, (std::vector<uint64_t>{2, 2}));

    // Also when nothing is removed in that tick.
    Probe* later = add("later");
    first->onStep = [&] {
        if (first->frames.size() == 3) later->schedule(schedule_selector(Probe::stepA));
    };
    runFrames(2);
    EXPECT_EQ(later->frames, (std::vector<uint64_t>{4}));
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheIntervalAndKeepsCounting) {
    Probe* p = add("p");
    p->schedule(schedule_selector(Probe::stepA), 0.8f);
    p->schedule(schedule_selector(Probe::stepB), 1.f);
    runFrames(20);
    p->schedule(schedule_selector(Probe::stepA), 0.8f);  // the waves restarted while running: no change
    runFrames(40);
    p->schedule(schedule_selector(Probe::stepA), 0.5f);  // 60 - 48 = 12 frames counted, due after 30
    runFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"p.a", "p.b", "p.a"}));
    EXPECT_EQ(p->frames, (std::vector<uint64_t>{48, 60, 78}));
}

TEST_F(SchedulerTest, PausedTargetsNeitherRunNorCount) {
    Probe* p = add("p");
    p->schedule(schedule_selector(Probe::stepA), 1.f);
    p->scheduleUpdate();
    runFrames(30);
    p->pauseSchedulerAndActions();
    runFrames(100);
    EXPECT_EQ(p->frames.size(), 30u);
    p->resumeSchedulerAndActions();
    runFrames(30);
    EXPECT_EQ(log.back(), "p.a");
    EXPECT_EQ(p->frames.back(), 160u);  // 30 counted before the pause + 30 after

    // A node off the stage is paused until it enters.
    Probe* offStage = Probe::create(&log, "off");
    offStage->retain();
    offStage->scheduleUpdate();
    runFrames(5);
    EXPECT_TRUE(offStage->frames.empty());
    scene->addChild(offStage);
    runFrames(1);
    EXPECT_EQ(offStage->frames.size(), 1u);
    offStage->release();
}

TEST_F(SchedulerTest, DirectorPauseFreezesTheSchedulerButKeepsCountingFrames) {
    Probe* p = add("p");
    p->scheduleUpdate();
    director()->pause();
    runFrames(10);
    EXPECT_TRUE(p->frames.empty());
    director()->resume();
    runFrames(1);
    EXPECT_EQ(p->frames, (std::vector<uint64_t>{11}));
}

TEST_F(SchedulerTest, AStepMayRemoveItsOwnTargetAndTheTargetLivesThroughTheCall) {
    Probe* p = add("p");
    runFrames(1);  // the pool lets go: only the parent owns it now
    unsigned refsLeftInCall = 0;
    p->schedule(schedule_selector(Probe::stepA));
    p->onStep = [&] {
        p->removeFromParent();  // drops the parent's and the schedule's references
        refsLeftInCall = p->getReferenceCount();
        p->name = "still here";  // a use after free here would fail under ASan
    };
    runFrames(3);
    EXPECT_EQ(refsLeftInCall, 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, ScheduledTargetsAreRetainedUntilUnscheduled) {
    Probe* p = Probe::create(nullptr, "p");
    p->scheduleUpdate();
    p->schedule(schedule_selector(Probe::stepA));
    director()->runFrame(nullptr);  // the pool gives up the creator's reference
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->retain();
    p->unscheduleAllSelectors();
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
}

TEST_F(SchedulerTest, KeyedStepsRunInOneOrderWithSelectorStepsAndPauseAndGoWithTheirNode) {
    Probe* p = add("p");
    Probe* q = add("q");
    p->scheduleUpdate();
    p->schedule(schedule_selector(Probe::stepA));
    p->schedule("waves", 0.f, [&](float) { log.push_back("p.waves"); });
    q->schedule("waves", 0.f, [&](float) { log.push_back("q.waves"); });  // a key names a step per node
    p->schedule(schedule_selector(Probe::stepB));
    p->schedule("clock", 1.f,
                [&](float dt) { log.push_back(engine::StringUtils::format("p.clock %.2f", dt)); });
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p.update", "p.a", "p.waves", "q.waves", "p.b"}));

    // Scheduling a key again keeps its place, its count and its first function.
    p->schedule("waves", 0.f, [&](float) { log.push_back("p.replaced"); });
    log.clear();
    runFrames(59);
    EXPECT_EQ(log.back(), "p.clock 1.00");
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.waves"), 59);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.replaced"), 0);

    // Paused with the node: neither run nor counted; by key it goes alone.
    p->pauseSchedulerAndActions();
    log.clear();
    runFrames(30);
    EXPECT_EQ(log, std::vector<std::string>(30, "q.waves"));
    p->resumeSchedulerAndActions();
    p->unschedule("waves");
    EXPECT_FALSE(p->isScheduled("waves"));
    EXPECT_TRUE(p->isScheduled("clock"));
    EXPECT_TRUE(q->isScheduled("waves"));
    log.clear();
    runFrames(60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.clock 1.00"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.waves"), 0);

    // Removed with its node.
    q->removeFromParentAndCleanup(true);
    log.clear();
    runFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "q.waves"), 0);
}

TEST(SchedulerFrames, SecondsRoundToWholeFrames) {
    EXPECT_EQ(Scheduler::framesFor(0.8f), 48u);
    EXPECT_EQ(Scheduler::framesFor(1.f / 60.f), 1u);
    EXPECT_EQ(Scheduler::framesFor(0.f), 0u);
    EXPECT_EQ(Scheduler::framesFor(-1.f), 0u);
    EXPECT_EQ(Scheduler::framesFor(4.5f), 270u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A still screen's frames are counted without running (the loop waits instead): what the
// director reports as still must really call nothing, and skipping must leave every timer
// where running the frames would have left it, to the bit.
TEST_F(SchedulerTest, StillFramesAreExactlyThoseThatCallNothingAndSkippingThemMatchesRunningThem) {
    EXPECT_EQ(director()->stillFramesAhead(), Scheduler::kNeverDue);

    Probe* skipped = add("skipped");
    Probe* run = add("run");
    skipped->schedule(schedule_selector(Probe::stepA), 0.5f);
    run->schedule(schedule_selector(Probe::stepB), 0.5f);
    EXPECT_EQ(director()->stillFramesAhead(), 29u) << "a 0.5 s step fires on frame 30";
    runFrames(10);
    EXPECT_EQ(director()->stillFramesAhead(), 19u);
    director()->skipStillFrames(19);
    EXPECT_EQ(director()->getTotalFrames(), 29u);
    EXPECT_EQ(director()->stillFramesAhead(), 0u);
    runFrames(1);
    EXPECT_EQ(skipped->frames, (std::vector<uint64_t>{30}));
    float summed = 0.f;
    for (int i = 0; i < 30; ++i) summed += director()->getDeltaTime();
    EXPECT_EQ(skipped->lastDt, summed) << "the elapsed time is the same float sum as 30 ticks";
    EXPECT_EQ(director()->stillFramesAhead(), 29u);

    // Anything that runs every frame leaves no frame still; a paused one does not count.
    Probe* mover = add("mover");
    mover->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    EXPECT_EQ(director()->stillFramesAhead(), 0u) << "a running action";
    director()->getActionManager()->pauseTarget(mover);
    EXPECT_EQ(director()->stillFramesAhead(), 29u) << "a paused action";
    mover->scheduleUpdate();
    EXPECT_EQ(director()->stillFramesAhead(), 0u) << "a per-frame update";
    mover->unscheduleUpdate();
    EXPECT_EQ(director()->stillFramesAhead(), 29u);
    director()->replaceScene(Scene::create());
    EXPECT_EQ(director()->stillFramesAhead(), 0u) << "a scene change waits for the next frame";
    runFrames(1);

    // A layout due leaves no frame still, under a pause too: the pictures for a new window
    // that arrive while the screen stands still must reach it without an input.
    director()->pause();
    EXPECT_EQ(director()->stillFramesAhead(), Scheduler::kNeverDue);
    director()->requestRelayout();
    EXPECT_EQ(director()->stillFramesAhead(), 0u) << "the pictures came in";
    runFrames(1);
    EXPECT_EQ(director()->stillFramesAhead(), Scheduler::kNeverDue);
    director()->setFrameSize(1280, 720);
    EXPECT_EQ(director()->stillFramesAhead(), 0u) << "the window changed";
    runFrames(1);
    EXPECT_EQ(director()->stillFramesAhead(), Scheduler::kNeverDue);
    director()->resume();
}

}  // namespace
}  // namespace engine::testing
