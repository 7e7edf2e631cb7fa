// A boss shower's worth of coins (325) through their whole trip, as the one-action CoinFlight
// against the engine sequence of curve, rest, move and two calls that it replaced, in the same
// run. The time column is one whole trip (creating the actions included); divide by
// frames_per_trip for a frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "actions/Actions.h"
#include "battle/CoinFlight.h"
#include "core/Director.h"
#include "core/Scene.h"

namespace {

constexpr int kCoins = 325;

int launch(engine::Scene* scene, bool oneAction, int& paid) {
    engine::BezierConfig curve;
    curve.endPosition = engine::Vec2(330, 270);
    curve.controlPoint_1 = engine::Vec2(365, 350);
    curve.controlPoint_2 = curve.controlPoint_1;
    const engine::Vec2 goal(50, 600);
    for (int i = 0; i < kCoins; ++i) {
        engine::Node* coin = engine::Node::create();
        coin->setPosition(400, 300);
        scene->addChild(coin);
        const float rest = 2.0f - 0.01f * i;
        if (oneAction) {
            coin->runAction(CoinFlight::create(0.8f, curve, rest, 1.0f, goal, [&paid] { ++paid; }));
            continue;
        }
        std::vector<engine::FiniteTimeAction*> steps;
        steps.push_back(engine::BezierTo::create(0.8f, curve));
        if (rest > 0) steps.push_back(engine::DelayTime::create(rest));
        steps.push_back(engine::MoveTo::create(1.0f, goal));
        steps.push_back(engine::CallFunc::create([&paid] { ++paid; }));
        steps.push_back(engine::CallFunc::create([coin] { coin->removeFromParentAndCleanup(true); }));
        coin->runAction(engine::Sequence::create(steps));
    }
    return kCoins;
}

void runTrips(benchmark::State& state, bool oneAction) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    long long frames = 0;
    for (auto _ : state) {
        int paid = 0;
        const int coins = launch(scene, oneAction, paid);
        while (paid < coins) {
            director->runFrame(nullptr);
            ++frames;
        }
    }
    // Time per trip / frames per trip = time per frame.
    state.counters["frames_per_trip"] =
        state.iterations() ? double(frames) / double(state.iterations()) : 0.0;
    director->reset();
}

void BM_CoinTripOneAction(benchmark::State& state) {
    runTrips(state, true);
}
void BM_CoinTripSequence(benchmark::State& state) {
    runTrips(state, false);
}
BENCHMARK(BM_CoinTripOneAction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinTripSequence)->Unit(benchmark::kMillisecond);

}  // namespace
