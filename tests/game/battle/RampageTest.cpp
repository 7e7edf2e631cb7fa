// Rampage: five seconds of faster scrolling, stronger fire and a fast enemy every 0.1 s in
// place of the waves.

#include <algorithm>

#include "base/Random.h"
#include "base/RefPtr.h"
#include "game/FightFlowTestSupport.h"
#include "scene/LayerColor.h"

namespace {

using fightflow::FightFlowTest;

// Both helpers go through m_battle, which a test may replace with startLevel, so they answer for
// whichever battle is current at the time of the call.
class RampageTest : public FightFlowTest {
protected:
    // Looks a step up by its name. The tests use it to watch the two spawners change places: the
    // waves' step stops when rampage starts its own, and comes back at the end if there is time
    // left.
    bool scheduled(const char* step) const { return m_battle->isScheduled(step); }
    int speedLines() const { return childrenShowing("ui/whileline.png"); }
};

TEST_F(RampageTest, APickupStartsFiveSecondsOfRampageAndItsEndRestoresTheFight) {
    m_battle = startLevel(level(1, 1, {3}), /*arrive=*/true);
    PlaneFighter* tank = m_battle->getTank();
    // Remembered before the pickup, because the end of rampage has to bring back this value and
    // not a fixed one.
    const int intensify = tank->getIntensify();
    m_battle->tankGetBuff(GOODS_TRUDGE);
    EXPECT_TRUE(m_battle->rampage().isOn());
    EXPECT_EQ(tank->getBulletLevel(), 2);
    EXPECT_EQ(tank->getIntensify(), 4);
    auto* dimmer =
        dynamic_cast<engine::LayerColor*>(m_battle->getChildByTag(GameFightLayer::kTrudgeDimmerTag));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getZOrder(), 1);
    EXPECT_EQ(dimmer->getOpacity(), 125);
    // Held, so that a node made later cannot take its address once it has gone.
    engine::RefPtr<engine::Node> banner(m_battle->getChildByTag(GameFightLayer::kTrudgeBannerTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(250, 320));
    EXPECT_FALSE(scheduled(BattleWaves::kSpawnStep));
    EXPECT_TRUE(scheduled(BattleRampage::kSpawnStep));

    const std::size_t before = m_battle->roster().enemies().size();
    float largest = 0.f;
    // Runs one frame at a time, so that the banner's largest scale is caught on its way up and
    // down; a single run of 12 would show the last value alone.
    for (int frame = 0; frame < 12; ++frame) {
        runFrames(1);
        largest = std::max(largest, banner->getScale());
    }
    EXPECT_EQ(m_battle->roster().enemies().size(), before + 2);  // one every 6 frames
    EXPECT_GE(speedLines(), 2);
    EnemyFighter* fast = m_battle->roster().enemies().back();
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->getSpeed(), 10);
    EXPECT_FALSE(fast->isCanShoot());
    EXPECT_EQ(fast->getBlood(), 1);
    // With the 12 frames above this makes 20 since the pickup, the 20 that is taken off the five
    // seconds below.
    runFrames(8);
    EXPECT_FLOAT_EQ(largest, 1.5f);
    EXPECT_FLOAT_EQ(banner->getScale(), 1.f);  // grown to 1.5, settled at 1

    // Five seconds are 300 frames, so 281 more bring the total to 301, one past the end of
    // rampage.
    runFrames(framesFor(5.0f) - 20 + 1);
    EXPECT_FALSE(m_battle->rampage().isOn());
    EXPECT_EQ(m_battle->getChildByTag(GameFightLayer::kTrudgeDimmerTag), nullptr);
    EXPECT_EQ(tank->getBulletLevel(), 1);
    EXPECT_EQ(tank->getIntensify(), intensify);
    EXPECT_FALSE(scheduled(BattleRampage::kSpawnStep));
    EXPECT_TRUE(scheduled(BattleWaves::kSpawnStep));
    // The dimmer goes at once, but the banner still has its shrinking to play, so its parent is
    // checked after a further 0.3 s.
    runFrames(framesFor(0.3f));
    EXPECT_EQ(banner->getParent(), nullptr);  // shrunk away
}

TEST_F(RampageTest, EachRampageEnemyTakesSlotKindAndSideFromItsDraws) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        // The test draws the three numbers itself, then seeds again so that createTrudgeEnemy
        // meets the same sequence. Slot, kind and side must be drawn in this order, or the
        // predictions no longer match.
        engine::Random::instance().seed(seed);
        const int slot = engine::Random::next() % 4;
        const int kind = engine::Random::next() % 10 + 1;
        const int side = engine::Random::next() % 2;
        engine::Random::instance().seed(seed);
        m_battle->createTrudgeEnemy(0);
        EnemyFighter* enemy = m_battle->roster().enemies().back();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getEnemyType(), kind) << seed;
        EXPECT_EQ(enemy->isMoveRight(), side == 0) << seed;
        // Slot 0 flies at 590 and slot 3 at 590 - 150 = 440. Side 0 starts at the left edge and
        // moves right, side 1 starts at 960 and moves left.
        EXPECT_EQ(enemy->getPosition(), engine::Vec2(side == 0 ? 0 : 960, 590 - 50 * slot)) << seed;
    }
}

TEST_F(RampageTest, TheClockRunningOutDuringRampageKeepsTheWavesStopped) {
    m_battle = startLevel(level(1, 1, {3}), /*arrive=*/true);
    // 57 seconds of 60 frames leave three on the clock; the 5 extra frames put the run clearly
    // past the 57th tick.
    runFrames(57 * 60 + 5);
    ASSERT_EQ(m_battle->waves().timeLeft(), 3);
    m_battle->tankGetBuff(GOODS_TRUDGE);
    // Four seconds use up the three that were left, so the clock reaches 0 while rampage still has
    // about one second to go.
    runFrames(framesFor(4.0f));
    EXPECT_EQ(m_battle->waves().timeLeft(), 0);
    EXPECT_TRUE(m_battle->rampage().isOn());  // runs its full five seconds
    runFrames(framesFor(1.0f) + 2);
    EXPECT_FALSE(m_battle->rampage().isOn());
    // Neither spawner is running now: rampage has ended, and with the clock at 0 it doesn't hand
    // back to the waves.
    EXPECT_FALSE(scheduled(BattleWaves::kSpawnStep));
    EXPECT_FALSE(scheduled(BattleRampage::kSpawnStep));

    // Counted before the pickup, since the earlier one may have played the same sound; the check
    // is on the difference.
    const int sounds = effectsPlayed("sound/gold.mp3");
    m_battle->tankGetBuff(GOODS_TRUDGE);  // with no time left: the sound only
    EXPECT_FALSE(m_battle->rampage().isOn());
    EXPECT_EQ(effectsPlayed("sound/gold.mp3"), sounds + 1);
}

// The pickups come at 0 s and 2 s. The first timer ends rampage at 5 s, although the second pickup
// alone would have lasted until 7 s.
TEST_F(RampageTest, ASecondPickupRestartsTheLookAndTheFirstTimerEndsIt) {
    m_battle->tankGetBuff(GOODS_TRUDGE);
    runFrames(framesFor(2.0f));
    m_battle->tankGetBuff(GOODS_TRUDGE);
    int banners = 0;
    for (engine::Node* child : m_battle->getChildren())
        banners += battletest::imageOf(child) == "ui/baozhou.png" ? 1 : 0;
    EXPECT_EQ(banners, 2);  // the old one shrinking, the new one growing
    runFrames(framesFor(0.3f));
    EXPECT_EQ(childrenShowing("ui/baozhou.png"), 1);
    // 2.0 + 0.3 + 2.7 makes 5 s since the first pickup, and 2 frames more step over its end.
    runFrames(framesFor(2.7f) + 2);
    EXPECT_FALSE(m_battle->rampage().isOn());
    EXPECT_EQ(m_battle->getChildByTag(GameFightLayer::kTrudgeBannerTag), nullptr);
    runFrames(framesFor(2.0f) + 2);  // the second end changes nothing more
    EXPECT_FALSE(m_battle->rampage().isOn());
}

}  // namespace
