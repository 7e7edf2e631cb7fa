// One headless battle step at the tank's busiest: rampage fire rate (bullet level 2) with the
// launcher owned and 300 tank bullets alive, during the enemy waves. Reported beside the 16.7 ms frame
// budget.

#include <benchmark/benchmark.h>

#include "PeakBattle.h"
#include "base/Random.h"
#include "base/RefArray.h"
#include "battle/GameFightLayer.h"
#include "combat/CombatCodes.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "store/KeyValueStore.h"

namespace {

constexpr std::size_t kLiveBullets = 300;
constexpr double kFrameBudgetUs = 1e6 / 60.0;

void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->runFrame(nullptr);
}

// Slow bullets spread over the lower sky, so each lives for a couple of hundred frames.
void topUpBullets(GameFightLayer* battle) {
    engine::RefArray<engine::Ref> fired;
    while (battle->roster().tankBullets().size() + fired.size() < kLiveBullets) {
        GameBullet* bullet = GameBullet::create("bullet/tank_bullet1_02.png", 0, 0, 0);
        if (!bullet) return;
        bullet->setBulletType(BULLET_TANK_SHELL);
        bullet->setPosition(static_cast<float>(engine::Random::next() % 960),
                            static_cast<float>(100 + engine::Random::next() % 200));
        fired.pushBack(bullet);
    }
    battle->onReceive(MSG_TANK_BULLETS_FIRED, &fired, 4);
}

void BM_BattleStep(benchmark::State& state) {
    peakbench::startFresh();
    engine::Director* director = engine::Director::getInstance();

    CopterInfo copter;
    copter.id = 1;
    copter.copyId = 1;
    copter.planes = {1, 2, 3};
    copter.boss = 7;
    copter.scene = 1;
    director->runWithScene(GameFightLayer::scene(copter));
    runFrames(92);  // past the entrance
    GameFightLayer* battle = GameFightLayer::shareInstance();
    if (!battle || !battle->getTank()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    // The level clock is held, so the waves go on for as long as the benchmark runs and no
    // boss or victory ends the fight.
    battle->unschedule(BattleWaves::kClockStep);
    battle->getTank()->setBulletLevel(2);
    topUpBullets(battle);

    for (auto _ : state) {
        director->runFrame(nullptr);
        if (battle->roster().tankBullets().size() < kLiveBullets) {
            state.PauseTiming();
            topUpBullets(battle);
            state.ResumeTiming();
        }
    }
    if (battle->getChildByTag(GameFightLayer::kModalDialogTag))
        state.SkipWithError("the fight froze under a dialog");
    state.counters["live_bullets"] = static_cast<double>(battle->roster().tankBullets().size());
    // In the unit of the time column, so the two stand side by side.
    state.counters["frame_budget_us"] = kFrameBudgetUs;
    director->reset();
    engine::KeyValueStore::instance().reset();
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
