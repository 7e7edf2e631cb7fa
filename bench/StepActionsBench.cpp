// One frame of the engine core at a heavy load: thousands of running actions of mixed kinds and
// a thousand scheduled steps, against the 16.7 ms frame (goal: well under 1 ms).

#include <benchmark/benchmark.h>

#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Scene.h"

namespace {

using namespace engine;

class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void step(float dt) { m_sum += dt; }
    void update(float dt) override { m_sum += dt; }

private:
    float m_sum = 0.f;
};

FiniteTimeAction* makeLoop(int i) {
    // Looping so the count of running actions stays constant while the benchmark runs.
    switch (i % 4) {
        case 0:
            return RepeatForever::create(Sequence::create(MoveBy::create(1.f, Vec2(10, 0)),
                                                          MoveBy::create(1.f, Vec2(-10, 0)), nullptr));
        case 1:
            return RepeatForever::create(RotateBy::create(2.f, 360.f));
        case 2:
            return RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 0), FadeTo::create(0.5f, 255),
                                                          CallFunc::create([] {}), nullptr));
        default:
            return RepeatForever::create(OrbitCamera::create(2.f, 1, 0, 0, -360, 0, 0));
    }
}

void BM_StepActions(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int actions = static_cast<int>(state.range(0));
    for (int i = 0; i < actions; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(makeLoop(i));
    }
    for (int i = 0; i < 1000; ++i) {
        Ticker* ticker = Ticker::create();
        scene->addChild(ticker);
        if (i % 2)
            ticker->scheduleUpdate();
        else
            ticker->schedule(schedule_selector(Ticker::step), 0.1f * static_cast<float>(i % 10));
    }
    director->runFrame(nullptr);
    for (auto _ : state) director->runFrame(nullptr);
    state.SetItemsProcessed(state.iterations() * (actions + 1000));
    director->reset();
}
BENCHMARK(BM_StepActions)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
