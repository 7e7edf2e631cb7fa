// Actions on the frame clock: how many frames each kind takes, where it ends, and what callbacks
// may do to their own node.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actions/Actions.h"
#include "core/ActionManager.h"
#include "core/Scene.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

// Gives each test a running scene with one node that starts away from zero, so that relative and
// absolute actions end in different places: a MoveBy of (30, -10) ends at (130, 90), a MoveTo at
// its own target. The expected counts rest on 60 frames per second, so 0.5 s is 30 frames.
class ActionTimingTest : public CoreTest {
protected:
    void SetUp() override {
        // The base set-up has to come first because the lines below already use the director.
        CoreTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
        node = Node::create();
        node->setPosition(100, 100);
        // Starting at 350 degrees puts a turn to 10 across the 360 mark, where the short and the
        // long way differ.
        node->setRotation(350);
        scene->addChild(node);
    }
    // Frames stepped until the node has no running action (capped).
    int framesUntilDone(int cap = 1000) {
        for (int frame = 1; frame <= cap; ++frame) {
            director()->runFrame(nullptr);
            if (node->numberOfRunningActions() == 0) return frame;
        }
        return -1;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// One row of the timing table. The action is built by a function rather than stored, so it is
// created just before it runs and not while the table is being filled.
struct TimingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    int frames;
    std::function<void(const Node*)> checkEnd;
};

TEST_F(ActionTimingTest, EveryKindTakesItsDurationInFramesAndLandsOnItsEndValue) {
    // Shared by two rows of the table: the first call-function row raises it to 1 and the next
    // adds 10, so the expected 11 depends on their order.
    int calls = 0;
    int data = 42;
    void* receivedData = nullptr;
    Node* receivedNode = nullptr;
    const auto positionIs = [](float x, float y) {
        // The coordinates are captured by value because the returned check runs long after the
        // outer call has ended.
        return [x, y](const Node* n) {
            EXPECT_FLOAT_EQ(n->getPositionX(), x);
            EXPECT_FLOAT_EQ(n->getPositionY(), y);
        };
    };
    // A local struct cannot use the variables of the function around it, so it reports through
    // pointers, which must be set before any row runs.
    struct Receiver : Ref {
        void onCall() { ++*count; }
        void onNode(Node* n) { *node = n; }
        void onData(Node* n, void* d) { *node = n, *data = d; }
        int* count;
        Node** node;
        void** data;
    };
    // Call-function actions do not own their target; the caller keeps it alive.
    const RefPtr<Receiver> holder = RefPtr<Receiver>::adopt(new Receiver());
    Receiver* receiver = holder.get();
    receiver->count = &calls;
    receiver->node = &receivedNode;
    receiver->data = &receivedData;

    const TimingCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1.f, Vec2(160, 40)); }, 60, positionIs(160, 40)},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30, -10)); }, 30, positionIs(130, 90)},
        {"BezierTo",
         [] {
             // The end point comes first in the initializer, followed by the two control points;
             // the row expects the node at (200, 300).
             return BezierTo::create(2.f, BezierConfig{{200, 300}, {0, 500}, {400, 500}});
         },
         120, positionIs(200, 300)},
        {"ScaleTo", [] { return ScaleTo::create(0.25f, 2.f, 3.f); }, 15,
         [](const Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
         }},
        {"RotateTo", [] { return RotateTo::create(1.f, 10.f); }, 60,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 10.f); }},
        {"RotateBy", [] { return RotateBy::create(0.8f, -90.f); }, 48,
         [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 260.f); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, 30,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, 30,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", [] { return FadeTo::create(1.f, 100); }, 60,
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        {"TintTo", [] { return TintTo::create(1.f, 255, 0, 10); }, 60,
         [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 10)); }},
        {"Blink", [] { return Blink::create(1.f, 5); }, 60,
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"OrbitCamera", [] { return OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0); }, 15,
         [](const Node* n) {
             // Starting at 270 and turning by 90 ends at 360, and the angle is kept as 360 rather
             // than wrapped to 0.
             EXPECT_FLOAT_EQ(n->getOrbitAngle(), 360.f);
             EXPECT_FALSE(n->isShowingBack());
         }},
        {"DelayTime", [] { return DelayTime::create(0.3f); }, 18, positionIs(100, 100)},
        {"Hide", [] { return Hide::create(); }, 1, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Show", [] { return Show::create(); }, 1, [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Sequence",
         [] {
             // The two halves take 30 frames each, and the instant at the end adds none because it
             // runs in the frame in which the delay ends.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.5f),
                                     Hide::create(), nullptr);
         },
         60, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Spawn",
         [] { return Spawn::create(MoveBy::create(1.f, Vec2(0, 50)), FadeTo::create(0.5f, 0), nullptr); }, 60,
         [](const Node* n) {
             // A spawn lasts as long as its longest child: the fade is over after 30 frames and
             // holds 0 while the move goes on to frame 60.
             EXPECT_FLOAT_EQ(n->getPositionY(), 150.f);
             EXPECT_EQ(n->getOpacity(), 0);
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(10, 0)), 4); }, 60,
         positionIs(140, 100)},
        {"CallFunc", [&] { return CallFunc::create(receiver, callfunc_selector(Receiver::onCall)); }, 1,
         [&](const Node*) { EXPECT_EQ(calls, 1); }},
        {"CallFunc std::function", [&] { return CallFunc::create([&] { calls += 10; }); }, 1,
         [&](const Node*) { EXPECT_EQ(calls, 11); }},
        {"CallFuncN", [&] { return CallFuncN::create(receiver, callfuncN_selector(Receiver::onNode)); }, 1,
         [&](const Node* n) { EXPECT_EQ(receivedNode, n); }},
        {"CallFuncND",
         [&] { return CallFuncND::create(receiver, callfuncND_selector(Receiver::onData), &data); }, 1,
         [&](const Node*) { EXPECT_EQ(receivedData, &data); }},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same state, since the previous one may have left the node
        // moved, turned, tinted, transparent or hidden. A new row that changes another property
        // needs a reset here too.
        node->setPosition(100, 100);
        node->setRotation(350);
        node->setScale(1);
        node->setOpacity(255);
        node->setColor(Color3B::white());
        // The Show row has to start hidden, or its check would pass without the action doing
        // anything.
        node->setVisible(std::string(c.name) != "Show");
        node->runAction(c.make());
        EXPECT_EQ(framesUntilDone(), c.frames);
        c.checkEnd(node);
    }
}

TEST_F(ActionTimingTest, IntervalsInterpolateLinearlyAndRotateToTakesTheShortWay) {
    node->runAction(MoveTo::create(1.f, Vec2(160, 40)));
    node->runAction(RotateTo::create(1.f, 10.f));  // from 350: +20 through 360, not -340
    node->runAction(FadeTo::create(1.f, 55));
    // Half of each duration has passed, so each value is half-way: x from 100 to 160 gives 130,
    // and opacity from 255 to 55 gives 155. The three actions run side by side because they change
    // different properties.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 130.f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 70.f, 1e-3f);
    EXPECT_NEAR(node->getRotation(), 360.f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 155);
}

TEST_F(ActionTimingTest, InstantsInASequenceRunInTheFrameTheirPredecessorEnds) {
    std::vector<uint64_t> calls;
    // The frame counter does not yet include the frame in progress while a callback runs, so 1 is
    // added to give the number of the current frame.
    const auto mark = [&] { calls.push_back(director()->getTotalFrames() + 1); };
    node->runAction(Sequence::create(CallFunc::create(mark), MoveBy::create(0.5f, Vec2(30, 0)),
                                     CallFunc::create(mark), CallFunc::create(mark),
                                     MoveBy::create(0.5f, Vec2(30, 0)), CallFunc::create(mark), nullptr));
    EXPECT_EQ(framesUntilDone(), 60);
    // The first mark runs in frame 1 without using up time, the middle two share frame 30 with the
    // end of the first move, and the last falls in frame 60. An instant that took a frame of its
    // own would push the later numbers up.
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 30, 30, 60}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 160.f);
}

// A dialog's entrance moved by its window changing shape half-way: the rest of the entrance
// goes on from where it was put, and it lands where the new window's centre is, not the old's.
TEST_F(ActionTimingTest, AMoveByKeepsAMoveMadeByAnythingElseWhileItRuns) {
    node->runAction(
        Sequence::create(MoveBy::create(0.5f, Vec2(0, -60)), MoveBy::create(0.5f, Vec2(0, 20)), nullptr));
    runFrames(15);
    // 15 of 30 frames cover half of the -60, so y has gone from 100 to 70.
    EXPECT_FLOAT_EQ(node->getPositionY(), 70.f);
    // The node is now at (10, 470). The remaining -30 takes it to 440 and the second move of +20
    // to 460, which works only if each step adds to the current position. Computing from a
    // remembered start would undo this jump.
    node->setPosition(node->getPosition() + Vec2(-90, 400));
    EXPECT_EQ(framesUntilDone(), 45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 460.f);

    // Two at once add up.
    node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    // From (10, 460) both moves must count and give (40, 490). If each wrote its own start plus
    // progress, the one stepped last would wipe out the other.
    node->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 490.f);
}

TEST_F(ActionTimingTest, StepsShorterThanAFrameCarryTheirTimeSoTheWholeLastsItsDuration) {
    // A screen shake: 17 moves of 0.01 s, the last back to rest.
    const auto shake = [] {
        std::vector<FiniteTimeAction*> moves;
        const Vec2 offsets[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10}};
        // Four rounds of four offsets make 16 moves, and the one after the loop is the 17th. Their
        // 0.17 s is 10.2 frames, so the shake ends in frame 11; giving every move a frame of its
        // own would take 17.
        for (int round = 0; round < 4; ++round)
            for (const Vec2& offset : offsets) moves.push_back(MoveTo::create(0.01f, offset));
        moves.push_back(MoveTo::create(0.01f, Vec2(0, 0)));
        return Sequence::create(moves);
    };
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        int frames;  // the first frame whose end reaches the total duration
        Vec2 end;
    };
    const Case cases[] = {
        {"shake, 0.17 s", shake, 11, {0, 0}},
        {"nested, 0.02 s",
         [] {
             // Four moves of 0.005 s make 0.02 s, or 1.2 frames, so the end falls in frame 2.
             // Unused time has to pass into the inner sequence and out of it again, otherwise the
             // steps would spread over more frames.
             return Sequence::create(MoveBy::create(0.005f, Vec2(1, 0)),
                                     Sequence::create(MoveBy::create(0.005f, Vec2(1, 0)),
                                                      MoveBy::create(0.005f, Vec2(1, 0)), nullptr),
                                     MoveBy::create(0.005f, Vec2(1, 0)), nullptr);
         },
         2,
         {104, 100}},
        {"repeat, 0.1 s",
         [] { return Repeat::create(MoveBy::create(0.01f, Vec2(2, 0)), 10); },
         6,
         {120, 100}},
        {"spawn then move, 0.03 s",
         [] {
             // The delay is the longer child, so the spawn lasts 0.02 s and the whole 0.03 s, or
             // 1.8 frames. Only time left after the longest child may go to the next move.
             return Sequence::create(
                 Spawn::create(MoveBy::create(0.01f, Vec2(5, 0)), DelayTime::create(0.02f), nullptr),
                 MoveTo::create(0.01f, Vec2(7, 7)), nullptr);
         },
         2,
         {7, 7}},
        {"whole frames keep their counts, 0.5 s",
         [] {
             // Guards the opposite case: each step fills exactly 15 frames, so carrying time over
             // must neither gain nor lose a frame where the two meet.
             return Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), MoveBy::create(0.25f, Vec2(10, 0)),
                                     nullptr);
         },
         30,
         {120, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the position is enough here because these cases change nothing else.
        node->setPosition(100, 100);
        node->runAction(c.make());
        EXPECT_EQ(framesUntilDone(), c.frames);
        EXPECT_EQ(node->getPosition(), c.end);  // exact, not near
    }
}

TEST_F(ActionTimingTest, CallbacksAfterShortStepsRunInTheFrameTheirTimeEnds) {
    std::vector<uint64_t> calls;
    // Builds a new action on each call, unlike the plain callback of the same name in the earlier
    // test, so every place in the sequence has its own object.
    const auto mark = [&] {
        return CallFunc::create([&] { calls.push_back(director()->getTotalFrames() + 1); });
    };
    // Ends at 0.01, 0.02, 0.03 and 0.04 s; frames end at 0.0167, 0.0333 and 0.05 s.
    node->runAction(Sequence::create(DelayTime::create(0.01f), mark(), DelayTime::create(0.01f), mark(),
                                     DelayTime::create(0.01f), mark(), DelayTime::create(0.01f), mark(),
                                     nullptr));
    EXPECT_EQ(framesUntilDone(), 3);
    // The ends at 0.02 and 0.03 s both fall within the second frame, which is why 2 appears twice.
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 2, 2, 3}));

    calls.clear();
    Node* ticker = Node::create();
    scene->addChild(ticker);
    int ticks = 0;
    // One frame of about 0.0167 s holds one or two whole periods, so the time left at the end of a
    // round has to start the next round within the same frame. Starting each round on a new frame
    // would give only 60 ticks.
    ticker->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.01f, Vec2(1, 0)), CallFunc::create([&] { ++ticks; }), nullptr)));
    runFrames(60);
    EXPECT_EQ(ticks, 100);  // a hundred periods of 0.01 s in one second, not sixty
    EXPECT_FLOAT_EQ(ticker->getPositionX(), 100.f);
}

TEST_F(ActionTimingTest, RepeatForeverKeepsAnExactPeriod) {
    std::vector<uint64_t> flips;
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(4.f, Vec2(100, 0)),
        CallFunc::create([&] { flips.push_back(director()->getTotalFrames() + 1); }),
        MoveBy::create(4.f, Vec2(-100, 0)),
        CallFunc::create([&] { flips.push_back(director()->getTotalFrames() + 1); }), nullptr)));
    runFrames(1440);
    // Four seconds are 240 frames, so the flips fall on exact multiples over three full rounds. A
    // frame lost at any restart would shift every later entry.
    EXPECT_EQ(flips, (std::vector<uint64_t>{240, 480, 720, 960, 1200, 1440}));
    // Three trips out and back cancel out, so the node is at its starting x again while the action
    // is still running.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, OrbitTurnAppliesItsStartAngleAtOnceAndHalfTurnShowsTheBack) {
    node->runAction(OrbitCamera::create(2.f, 1, 0, 0, -360, 0, 0));
    // Read before any frame has run: the start angle is set when the action is started, not by its
    // first step.
    EXPECT_FLOAT_EQ(node->getOrbitAngle(), 0.f);
    runFrames(60);
    // After 60 of 120 frames the turn of -360 has reached -180, the half turn at which the back
    // faces the viewer.
    EXPECT_TRUE(node->isShowingBack());
    Node* face = Node::create();
    scene->addChild(face);
    face->runAction(OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0));
    EXPECT_FLOAT_EQ(face->getOrbitAngle(), 270.f);  // edge-on before its first step
}

TEST_F(ActionTimingTest, CallbackMayRemoveItsNodeOrStopItsOwnAction) {
    runFrames(1);  // the pool lets go of the node: the scene owns it
    bool survived = false;
    // The delay ends in frame 6, well within the 10 frames run below. The callback drops the
    // scene's reference, so something else must hold the node until the step is over, which the
    // reference count confirms.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->removeFromParent();
                                         survived = node->getReferenceCount() > 0;
                                         node->setPosition(1, 1);  // still valid during the call
                                     }),
                                     MoveBy::create(1.f, Vec2(5, 5)), nullptr));
    runFrames(10);
    EXPECT_TRUE(survived);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // A new node is used because the fixture's own pointer may no longer be valid once the removed
    // node has been released.
    Node* other = Node::create();
    scene->addChild(other);
    int after = 0;
    // Declared before the action is built because the callback refers to it. The callback first
    // runs in a later frame, by which time the assignment has been made.
    Action* repeat = nullptr;
    repeat = other->runAction(RepeatForever::create(Sequence::create(
        CallFunc::create([&] { other->stopAction(repeat); }), CallFunc::create([&] { ++after; }), nullptr)));
    runFrames(3);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
    EXPECT_LE(after, 1);  // the sequence may finish the step it was in, but never runs again
}

TEST_F(ActionTimingTest, TagsFindAndStopActionsAndActionsRunFromCallbacksStartNextFrame) {
    Action* move = node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    move->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), move);
    // Stopping an action also makes it unreachable by its tag, so the next lookup returns null.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    node->setPosition(0, 0);
    // The new action is added while the frame is already stepping the node's actions. It waits for
    // the next frame, so x is still 0 after the first and 1 after the second, which is 60 units
    // spread over 60 frames.
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1.f, Vec2(60, 0))); }));
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.f);
}

TEST_F(ActionTimingTest, PausedNodesHoldTheirActions) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    runFrames(10);
    node->pauseSchedulerAndActions();
    runFrames(10);
    // Ten frames moved the node by 10 and the ten paused ones added nothing.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    node->resumeSchedulerAndActions();
    // Paused time is not made up on resuming: of the 60 frames 10 were used before the pause, so
    // 50 remain.
    EXPECT_EQ(framesUntilDone(), 50);
}

}  // namespace
}  // namespace engine::testing
