// The shells-against-enemies pass through the grid makes the same hits in the same order as the
// pair-by-pair loop: on randomised single frames (overlapping enemies, shells on their edges,
// outside the window, dying enemies) and over a long fight at its busiest.

#include <cmath>
#include <limits>
#include <map>

#include "animate/GameAnimatePacks.h"
#include "game/FightFlowTestSupport.h"
#include "script/NodeInspector.h"

namespace {

using fightflow::FightFlowTest;

struct Lcg {
    uint32_t state;
    uint32_t next() { return (state = state * 1664525u + 1013904223u) >> 8; }
};

// What a frame's pass left behind, in terms that do not depend on addresses.
struct HitTrace {
    std::vector<int> shellsRemoved;   // shell indices in the order they were taken
    std::vector<int> enemiesRemoved;  // enemy indices in the order they died
    std::vector<int> blood;           // every enemy's HP
    std::vector<engine::Vec2> sparks;
    int combo = 0;
    bool operator==(const HitTrace& o) const {
        // The shell lost at NaN leaves its spark at NaN, which equals nothing.
        auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        if (sparks.size() != o.sparks.size()) return false;
        for (std::size_t i = 0; i < sparks.size(); ++i)
            if (!same(sparks[i].x, o.sparks[i].x) || !same(sparks[i].y, o.sparks[i].y)) return false;
        return shellsRemoved == o.shellsRemoved && enemiesRemoved == o.enemiesRemoved && blood == o.blood &&
               combo == o.combo;
    }
};

class HitBroadPhaseTest : public FightFlowTest {
protected:
    // A fresh battle like the fixture's, for the second run of a comparison.
    void restartBattle() {
        engine::Random::instance().seed(1);
        m_battle = startLevel(firstLevel(), false);
        ASSERT_NE(m_battle, nullptr);
        m_tank = m_battle->getTank();
        m_tank->stopAllActions();
        m_tank->setPosition(480, GameFightLayer::kTankRowY);
        m_tank->setAttact(kAttack);
        runFrames(kEntranceFrames);
    }

    // Enemies and shells from a seed: positions on an 8-point lattice, so boxes meet edge to
    // edge, some shells outside the window, one shell lost at NaN, some enemies one shot from
    // death.
    HitTrace hitOnce(uint32_t seed, bool pairLoop) {
        m_battle->hits().setBroadPhase(pairLoop ? BattleHits::BroadPhase::PairLoop
                                                : BattleHits::BroadPhase::Grid);
        Lcg random{seed};
        std::vector<EnemyFighter*> enemies;
        std::vector<GameBullet*> shells;
        const int enemyCount = 3 + static_cast<int>(random.next() % 10);
        for (int i = 0; i < enemyCount; ++i) {
            const engine::Vec2 at(8.f * (random.next() % 120), 8.f * (random.next() % 80));
            const int blood = (random.next() % 3 == 0) ? kAttack : 10 * kAttack;
            enemies.push_back(addEnemy(1 + static_cast<int>(random.next() % 10), at, blood));
        }
        const int shellCount = static_cast<int>(random.next() % 200);
        for (int i = 0; i < shellCount; ++i) {
            engine::Vec2 at(8.f * (random.next() % 140) - 60.f, 8.f * (random.next() % 100) - 60.f);
            if (i == 7) at.x = std::numeric_limits<float>::quiet_NaN();
            const int type = random.next() % 5 == 0 ? BULLET_TANK_MISSILE : BULLET_TANK_SHELL;
            shells.push_back(addTankBullet(at, type));
        }

        m_battle->hitFun(0);

        HitTrace trace;
        std::map<const engine::Ref*, int> shellIndex, enemyIndex;
        for (std::size_t i = 0; i < shells.size(); ++i) shellIndex[shells[i]] = static_cast<int>(i);
        for (std::size_t i = 0; i < enemies.size(); ++i) enemyIndex[enemies[i]] = static_cast<int>(i);
        for (GameBullet* shell : m_battle->roster().tankBulletsToRemove())
            trace.shellsRemoved.push_back(shellIndex[shell]);
        for (EnemyFighter* enemy : m_battle->roster().enemiesToRemove())
            trace.enemiesRemoved.push_back(enemyIndex[enemy]);
        for (EnemyFighter* enemy : enemies) trace.blood.push_back(enemy->getBlood());
        for (engine::Node* child : m_battle->getChildren())
            if (battletest::imageOf(child) == "effect/shouji.png")
                trace.sparks.push_back(child->getPosition());
        trace.combo = m_battle->getComboCount();
        return trace;
    }
};

TEST_F(HitBroadPhaseTest, RandomisedFramesGiveTheSameHitsInTheSameOrder) {
    int framesWithHits = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const HitTrace pairs = hitOnce(seed, true);
        restartBattle();
        const HitTrace grid = hitOnce(seed, false);
        restartBattle();
        EXPECT_TRUE(grid == pairs);
        framesWithHits += pairs.shellsRemoved.empty() ? 0 : 1;
    }
    EXPECT_GT(framesWithHits, 30);  // the scenes really collide
}

// The whole fight at its busiest (rampage, the boss firing, fans, coins), dumped at intervals:
// any hit made differently shows in the tree (sparks, wrecks, coins, gold, HP).
TEST_F(HitBroadPhaseTest, ABusyFightPlaysOutTheSameFrameForFrame) {
    auto play = [this](bool pairLoop) {
        engine::Director::getInstance()->reset();
        engine::KeyValueStore::instance().reset();
        GameDataManager::shareInstance()->setHp(1 << 30);
        engine::Random::instance().seed(7);
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
        GameFightLayer* battle = startLevel(level(3, 8, {0, 6, 10, 11, 12}), false);
        // Chosen before the tank arrives, so every pass of the fight goes the chosen way.
        battle->hits().setBroadPhase(pairLoop ? BattleHits::BroadPhase::PairLoop
                                              : BattleHits::BroadPhase::Grid);
        runFrames(kEntranceFrames);
        battle->createBoss();
        battle->beginTrudge();
        std::vector<std::string> dumps;
        for (int frame = 1; frame <= 420; ++frame) {
            if (frame % 12 == 0) battle->getTank()->trudgeShoot();
            runFrames(1);
            if (frame % 30 == 0)
                dumps.push_back(
                    engine::NodeInspector::sceneJson(engine::Director::getInstance()->getRunningScene(),
                                                     engine::Director::getInstance()->getTotalFrames()));
        }
        EXPECT_GT(battle->getGold(), 0);  // kills were made and paid
        return dumps;
    };
    const std::vector<std::string> pairs = play(true);
    const std::vector<std::string> grid = play(false);
    ASSERT_EQ(pairs.size(), grid.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(grid[i], pairs[i]) << "dump " << i;
}

}  // namespace
