// A coin's one-action trip puts the coin where the engine's own sequence of a curve, a rest, a
// move to the gold icon and two calls would, frame for frame, and counts and removes it in the
// same frame: the boss shower and the kill coins look and pay exactly as before.

#include <gtest/gtest.h>

#include "actions/Actions.h"
#include "battle/CoinFlight.h"
#include "core/Scene.h"
#include "game/GameStageTestSupport.h"

namespace {

class CoinFlightTest : public gametest::GameStageTest {};

struct Trip {
    const char* name;
    float burst;  // seconds along the curve; 0 for none
    float rest;
    float flight;
};

// Kill coins rest 2 s; shower coin i rests 2 - 0.01 i (none from 200 on); odd rests hand part
// of a frame on to the flight.
const Trip kTrips[] = {
    {"kill coin", 0.f, 2.0f, 1.0f},
    {"first shower coin", 0.8f, 2.0f - 0.01f * 0, 1.0f},
    {"shower coin 137", 0.8f, 2.0f - 0.01f * 137, 1.0f},
    {"shower coin 199", 0.8f, 2.0f - 0.01f * 199, 1.0f},
    {"shower coin 200", 0.8f, 2.0f - 0.01f * 200, 1.0f},
    {"shower coin 259", 0.8f, 2.0f - 0.01f * 259, 1.0f},
    {"rest of part of a frame", 0.f, 0.013f, 1.0f},
    {"burst and rest off the frame grid", 0.0251f, 0.0377f, 0.31f},
};

TEST_F(CoinFlightTest, EveryTripMatchesTheSequenceFrameForFrame) {
    const engine::Vec2 from(400, 300), goal(50, 600);
    engine::BezierConfig curve;
    curve.endPosition = engine::Vec2(330, 270);
    curve.controlPoint_1 = engine::Vec2(365, 350);
    curve.controlPoint_2 = curve.controlPoint_1;
    for (const Trip& trip : kTrips) {
        SCOPED_TRACE(trip.name);
        engine::Scene* scene = runEmptyScene();
        engine::Node* reference = engine::Node::create();
        engine::Node* coin = engine::Node::create();
        reference->setPosition(from);
        coin->setPosition(from);
        scene->addChild(reference);
        scene->addChild(coin);
        int referencePaid = 0, coinPaid = 0;

        std::vector<engine::FiniteTimeAction*> steps;
        if (trip.burst > 0) steps.push_back(engine::BezierTo::create(trip.burst, curve));
        if (trip.rest > 0) steps.push_back(engine::DelayTime::create(trip.rest));
        steps.push_back(engine::MoveTo::create(trip.flight, goal));
        steps.push_back(engine::CallFunc::create([&referencePaid] { ++referencePaid; }));
        steps.push_back(
            engine::CallFunc::create([reference] { reference->removeFromParentAndCleanup(true); }));
        reference->runAction(engine::Sequence::create(steps));
        coin->runAction(
            CoinFlight::create(trip.burst, curve, trip.rest, trip.flight, goal, [&coinPaid] { ++coinPaid; }));

        engine::RefPtr<engine::Node> keepReference(reference), keepCoin(coin);
        int frames = 0;
        while (reference->getParent() && frames < 400) {
            runFrames(1);
            ++frames;
            ASSERT_EQ(coin->getPosition(), reference->getPosition()) << "frame " << frames;
            ASSERT_EQ(coinPaid, referencePaid) << "frame " << frames;
            ASSERT_EQ(coin->getParent(), reference->getParent()) << "frame " << frames;
        }
        EXPECT_EQ(coinPaid, 1);
        EXPECT_EQ(coin->getPosition(), goal);
        EXPECT_GT(frames, 10);
    }
}

}  // namespace
