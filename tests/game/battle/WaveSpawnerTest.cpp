// The ordinary waves: what each 0.8 s step draws and builds, and how strong it is.

#include <vector>

#include "base/Random.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

class WaveSpawnerTest : public FightFlowTest {
protected:
    struct Draws {
        int slot, kindIndex, side;
    };
    // Predicts what a wave step will draw: slot from the first number, kind from the second, side
    // from the third. Draws of 7, 8 and 3 with six kinds give slot 3, index 2 and side 1. The kind
    // is an index into the level's list, and that list must not be empty, as its size is the
    // divisor. The shared generator is left reseeded, standing just after the third draw.
    static Draws drawsFor(uint32_t seed, std::size_t kinds) {
        engine::Random::instance().seed(seed);
        const int r1 = engine::Random::next();
        const int r2 = engine::Random::next();
        const int r3 = engine::Random::next();
        return {r1 % 4, static_cast<int>(static_cast<std::size_t>(r2) % kinds), r3 % 2};
    }
    // New enemies are added at the end of the roster, so the last one is the one just built.
    EnemyFighter* lastEnemy() const { return m_battle->roster().enemies().back(); }
};

TEST_F(WaveSpawnerTest, EachEnemyTakesSlotKindAndSideFromThreeDrawsInOrder) {
    const std::vector<int> planes = {1, 2, 3, 4, 5, 6};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const Draws draws = drawsFor(seed, planes.size());
        const int kind = planes[draws.kindIndex];
        // The prediction has used up the first three numbers, so the generator is seeded again
        // before the step draws its own.
        engine::Random::instance().seed(seed);
        const std::size_t before = m_battle->roster().enemies().size();
        m_battle->updateEnemy(0);
        // Checked before the last enemy is read; if the step had built nothing, the checks below
        // would look at the enemy of the previous seed.
        ASSERT_EQ(m_battle->roster().enemies().size(), before + 1);
        EnemyFighter* enemy = lastEnemy();
        ASSERT_NE(enemy, nullptr);
        const EnemyInfo info = m_battle->getEnemyInfo(1, kind);
        EXPECT_EQ(enemy->getEnemyType(), kind);
        EXPECT_EQ(enemy->getBlood(), info.blood);  // level 1 of campaign 1: strength 1
        EXPECT_EQ(enemy->getAttact(), info.attack);
        EXPECT_EQ(enemy->getType(), EnemyFighter::kTypePlane);
        EXPECT_EQ(enemy->getSpeed(), 4);
        EXPECT_TRUE(enemy->isCanShoot());
        EXPECT_EQ(enemy->isMoveRight(), draws.side == 0);
        EXPECT_EQ(enemy->isFlipX(), draws.side == 1);  // faces the way it flies
        // Slots 0 to 3 give heights of 590, 540, 490 and 440, and the side decides between the
        // left edge and 960.
        EXPECT_EQ(enemy->getPosition(), engine::Vec2(draws.side == 0 ? 0 : 960, 640 - 50 - 50 * draws.slot));
        EXPECT_EQ(enemy->getParent(), m_battle);
        EXPECT_EQ(enemy->getZOrder(), GameFightLayer::kEnemyZOrder);
        EXPECT_EQ(enemy->getReceiver(), m_battle);
    }
}

// Kinds 11 and 12 start at x 480 above the top and unflipped under all four seeds, so the drawn
// slot and side don't decide their place.
TEST_F(WaveSpawnerTest, SweepingKindsPlaceThemselves) {
    for (int kind : {11, 12}) {
        m_battle = startLevel(level(1, 1, {kind}), /*arrive=*/false);
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            engine::Random::instance().seed(seed);
            m_battle->updateEnemy(0);
            EnemyFighter* enemy = lastEnemy();
            ASSERT_NE(enemy, nullptr);
            EXPECT_FALSE(enemy->isFlipX());
            EXPECT_FLOAT_EQ(enemy->getPositionX(), 480) << kind;  // its own start above the top
            EXPECT_GT(enemy->getPositionY(), 640) << kind;
        }
    }
}

TEST_F(WaveSpawnerTest, AKindWithoutARecordIsSkippedAfterItsDraws) {
    m_battle = startLevel(level(1, 1, {1, 99}), /*arrive=*/false);
    int skipped = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const Draws draws = drawsFor(seed, 2);
        // Relies on drawsFor having left the generator after its third number. If the step takes
        // exactly three draws, the next number after it is this one.
        const int fourth = engine::Random::next();
        engine::Random::instance().seed(seed);
        const std::size_t before = m_battle->roster().enemies().size();
        m_battle->updateEnemy(0);
        if (draws.kindIndex == 1) {
            ++skipped;
            EXPECT_EQ(m_battle->roster().enemies().size(), before);
            EXPECT_EQ(engine::Random::next(), fourth);  // the three draws were still taken
        } else {
            EXPECT_EQ(m_battle->roster().enemies().size(), before + 1);
        }
    }
    // Guards the test itself: if no seed had picked the kind without a record, the branch above
    // would never have run.
    EXPECT_GT(skipped, 0);
}

TEST_F(WaveSpawnerTest, AnEmptyLevelCreatesNoEnemyButStillTakesTheHeightDraw) {
    m_battle = startLevel(level(1, 1, {}), /*arrive=*/true);
    // Five seconds are 300 frames, time for six wave steps, and still no enemy may appear.
    runFrames(framesFor(5.0f));
    EXPECT_TRUE(m_battle->roster().enemies().empty());

    // The second number of the sequence is remembered. Meeting it right after the step shows that
    // one number was used, where a level with kinds uses three.
    engine::Random::instance().seed(7);
    engine::Random::next();
    const int second = engine::Random::next();
    engine::Random::instance().seed(7);
    m_battle->updateEnemy(0);
    EXPECT_TRUE(m_battle->roster().enemies().empty());
    EXPECT_EQ(engine::Random::next(), second);  // one draw, and only one, was taken
}

TEST_F(WaveSpawnerTest, StrengthGrowsByCampaignAndLevelGroup) {
    struct Case {
        int copy, pass, multiple;
    };
    // The multiple is the campaign times the level's group: levels 2 and 3 are in group 1, 4 and 5
    // in group 2, 7 and 8 in group 3. Campaign 2, level 5 gives 2 * 2 = 4, and campaign 3, level 7
    // gives 3 * 3 = 9.
    const Case cases[] = {{1, 3, 1}, {1, 4, 2}, {1, 8, 3}, {2, 5, 4}, {3, 2, 3}, {3, 7, 9}};
    for (const Case& c : cases) {
        m_battle = startLevel(level(c.copy, c.pass, {3}), /*arrive=*/false);
        m_battle->updateEnemy(0);
        EnemyFighter* enemy = lastEnemy();
        ASSERT_NE(enemy, nullptr);
        // The base record is read with 1 as its first argument in every case, so the growth comes
        // from the multiple alone.
        const EnemyInfo info = m_battle->getEnemyInfo(1, 3);
        EXPECT_EQ(enemy->getBlood(), info.blood * c.multiple) << c.copy << "/" << c.pass;
        EXPECT_EQ(enemy->getAttact(), info.attack * c.multiple) << c.copy << "/" << c.pass;
    }
}

TEST_F(WaveSpawnerTest, WavesComeEvery48FramesOnceTheFightStarts) {
    m_battle = startLevel(level(1, 1, {3}), /*arrive=*/false);
    std::vector<int> spawns;
    int lastSize = 0;
    // 200 frames after the entrance leave room for the three waves needed, which span 2 * 48 = 96
    // frames.
    for (int frame = 0; frame < kEntranceFrames + 200; ++frame) {
        runFrames(1);
        const int size = static_cast<int>(m_battle->roster().enemies().size());
        // A wave is noticed by the roster growing. An enemy that leaves makes it shrink, which
        // isn't counted but does lower the size the next frame is compared with.
        if (size > lastSize) spawns.push_back(frame);
        lastSize = size;
    }
    ASSERT_GE(spawns.size(), 3u);
    // The 2 frames are slack in counting, as frame starts at 0; what matters is that no wave comes
    // while the tank is still flying in.
    EXPECT_GE(spawns[0], kEntranceFrames - 2);
    EXPECT_EQ(spawns[1] - spawns[0], 48);
    EXPECT_EQ(spawns[2] - spawns[1], 48);
}

}  // namespace
