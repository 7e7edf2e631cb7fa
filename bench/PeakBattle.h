#pragma once
// The battle at its busiest, driven one frame at a time, for the benchmarks: the last level of
// the last campaign with boss 7 firing, the rampage spawner running, the tank's 31-shell fans
// and a few hundred coins in flight; `scale` runs every source that many times over (spawners,
// bosses, fans, coin showers). The extra sources run inside the frame, as the game's own would.

#include <benchmark/benchmark.h>

#include <vector>

#include "animate/GameAnimatePacks.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Action.h"
#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "data/XmlManager.h"
#include "render/Renderer.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace peakbench {

constexpr double kFrameBudgetUs = 1e6 / 60.0;
constexpr double kGoalUs = 1000.0;
constexpr int kSpawnFrames = 6;     // the rampage spawner's 0.1 s
constexpr int kFanFrames = 12;      // five fans a second
constexpr int kShowerFrames = 150;  // a boss's shower every 2.5 s
constexpr int kWarmUpFrames = 400;  // until every source is in its steady state
constexpr int kBossBlood = 1 << 30;

inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->runFrame(nullptr);
}

inline int countNodes(const engine::Node* node) {
    int count = 1;
    for (const engine::Node* child : node->getChildren()) count += countNodes(child);
    return count;
}

inline int coinsInFlight(GameFightLayer* battle) {
    int count = 0;
    for (const engine::Node* child : battle->getChildren()) {
        if (child->getZOrder() != GameFightLayer::kTankZOrder || child == battle->getTank()) continue;
        if (!dynamic_cast<const DropGoods*>(child)) ++count;
    }
    return count;
}

// A fresh director, seed and profile for a benchmark's battle: a returning player with the
// missile, and hit points enough that no fire ever ends the fight in defeat (which would freeze
// it for the rest of the run).
inline void startFresh() {
    engine::KeyValueStore::instance().reset();
    engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
    engine::Director::getInstance()->reset();
    engine::Random::instance().seed(3);
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->setIsNew(false);
    profile->addEquipForId(5);
    profile->setHp(1 << 30);
}

class PeakBattle {
public:
    // False when the battle did not get going.
    // `window` is the frame in pixels (the design is fitted into it).
    bool start(int scale, bool pairLoop, engine::Size window = engine::Size(960, 640)) {
        m_scale = scale;
        startFresh();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(window.width, window.height);

        CopterInfo copter;
        for (const CopterInfo& record : XmlManager::getCopterInfo("config/", "Copter03.xml", true))
            if (record.id == 8) copter = record;
        if (copter.id != 8) return false;
        // As the loading screen does; the battle frees them when it leaves the stage.
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
        director->runWithScene(GameFightLayer::scene(copter));
        m_battle = GameFightLayer::shareInstance();
        if (!m_battle) return false;
        // Chosen before the tank arrives, so every pass of the run goes the chosen way.
        m_battle->hits().setBroadPhase(pairLoop ? BattleHits::BroadPhase::PairLoop
                                                : BattleHits::BroadPhase::Grid);
        runFrames(92);  // past the entrance
        if (m_battle != GameFightLayer::shareInstance() || !m_battle->getTank()) return false;
        // The clock is held so the rampage and the boss go on for as long as the benchmark runs.
        m_battle->unschedule(BattleWaves::kClockStep);
        m_battle->createBoss();
        for (int i = 1; i < scale; ++i) {
            EnemyFighter* boss = EnemyFighter::createBoss(copter.boss, 1, m_battle->getTank());
            if (!boss) return false;
            boss->setReceiver(m_battle);
            boss->setType(EnemyFighter::kTypeBoss);
            m_battle->roster().enlistEnemy(boss);
        }
        for (EnemyFighter* enemy : m_battle->roster().enemies()) {
            if (enemy->getType() == EnemyFighter::kTypeBoss) m_bosses.push_back(enemy);
        }
        m_battle->beginTrudge();
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        return !frozen();
    }

    void frame(engine::Renderer* renderer = nullptr) {
        // The bosses never fall: a falling boss would stop the collisions and the tank's fire.
        for (EnemyFighter* boss : m_bosses) boss->setBlood(kBossBlood);
        if (m_frame % kSpawnFrames == 0) {
            for (int i = 1; i < m_scale; ++i) m_battle->createTrudgeEnemy(0);
        }
        if (m_frame % kFanFrames == 0) {
            for (int i = 0; i < m_scale; ++i) m_battle->getTank()->trudgeShoot();
        }
        if (m_frame % kShowerFrames == 0) {
            const int coins = GameFightLayer::bossCoinCount(m_battle->getCopyId(), m_battle->getPassId());
            for (int i = 0; i < m_scale; ++i) m_battle->showerCoins(engine::Vec2(480, 450), 100, coins);
        }
        engine::Director::getInstance()->runFrame(renderer);
        ++m_frame;
    }

    bool frozen() const { return m_battle->getChildByTag(GameFightLayer::kModalDialogTag) != nullptr; }

    // The load, averaged over one shower period after the timed run (a snapshot would catch
    // the coins anywhere in their saw-tooth).
    void report(benchmark::State& state) {
        double nodes = 0, actions = 0, coins = 0, enemies = 0, shells = 0, enemyBullets = 0;
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < kShowerFrames; ++i) {
            frame();
            nodes += countNodes(director->getRunningScene());
            actions += director->getActionManager()->numberOfRunningActions();
            coins += coinsInFlight(m_battle);
            enemies += static_cast<double>(m_battle->roster().enemies().size());
            shells += static_cast<double>(m_battle->roster().tankBullets().size());
            enemyBullets += static_cast<double>(m_battle->roster().enemyBullets().size());
        }
        state.counters["nodes"] = nodes / kShowerFrames;
        state.counters["actions"] = actions / kShowerFrames;
        state.counters["coins"] = coins / kShowerFrames;
        state.counters["enemies"] = enemies / kShowerFrames;
        state.counters["shells"] = shells / kShowerFrames;
        state.counters["enemy_bullets"] = enemyBullets / kShowerFrames;
        // In the unit of the time column, so they stand beside it.
        state.counters["goal_us"] = kGoalUs;
        state.counters["frame_budget_us"] = kFrameBudgetUs;
    }

    static void finish() {
        engine::Director::getInstance()->reset();
        engine::KeyValueStore::instance().reset();
    }

private:
    GameFightLayer* m_battle = nullptr;
    std::vector<EnemyFighter*> m_bosses;  // on stage for the whole run
    int m_scale = 1;
    long long m_frame = 0;
};

}  // namespace peakbench
