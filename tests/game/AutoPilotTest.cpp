// The self-play pilot: where it puts the touch point, and that it is off without the flag.

#include "FightFlowTestSupport.h"
#include "battle/AutoPilot.h"
#include "data/GameDataManager.h"

namespace {

using fightflow::FightFlowTest;

class AutoPilotTest : public FightFlowTest {
protected:
    AutoPilot m_pilot;
};

TEST_F(AutoPilotTest, IsNotRequestedWithoutTheApplicationFlag) {
    EXPECT_FALSE(AutoPilot::isRequested());
}

TEST_F(AutoPilotTest, AimsAtTheNearestAircraftInsideTheWindow) {
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(480, 320));  // an empty sky: straight up

    addEnemy(1, engine::Vec2(100, 500), 10);
    addEnemy(1, engine::Vec2(650, 450), 10);
    addEnemy(1, engine::Vec2(-30, 450), 10);  // still outside
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(650, 450));
}

TEST_F(AutoPilotTest, SidestepsABulletComingDownOnTheTank) {
    addEnemy(1, engine::Vec2(480, 500), 10);
    addEnemyBullet(m_tank->getPosition() + engine::Vec2(10, 100), 5);  // just right of the centre
    m_pilot.steer(*m_battle);
    EXPECT_LT(m_battle->getTouchPoint().x, m_tank->getPositionX());

    m_tank->setPositionX(30);                  // no room on the left: the other way
    addEnemyBullet(engine::Vec2(40, 200), 5);  // right of it, so away would be off the edge
    m_pilot.steer(*m_battle);
    EXPECT_GT(m_battle->getTouchPoint().x, 30);
}

TEST_F(AutoPilotTest, DrivesOverAPickupLyingOnTheGroundButNotOneStillFalling) {
    addEnemy(1, engine::Vec2(650, 450), 10);
    addPickup(GOODS_BOMB, engine::Vec2(800, 420));  // still falling: the target decides
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(650, 450));

    addPickup(GOODS_SHIELD, engine::Vec2(200, GameFightLayer::kTankRowY - 10));
    m_pilot.steer(*m_battle);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(200, 450));  // there, still aiming up at it
}

// The bomb goes off through the display's button, as a tap: one bomb spent, its sound played.
TEST_F(AutoPilotTest, TapsTheBombButtonWhenHitPointsRunLowAmidDanger) {
    struct Case {
        const char* what;
        int bombs;
        double hpShare;
        int aircraft;
        bool bombs_off;
    } cases[] = {
        {"low HP with aircraft around", 2, 0.2, 3, true},
        {"full HP with aircraft around", 2, 1.0, 3, false},
        {"low HP and an empty sky", 2, 0.2, 0, false},
        {"a crowded sky at full HP", 2, 1.0, 9, true},
        {"low HP but no bomb in stock", 0, 0.2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (engine::Ref* item : m_battle->getEnemies()) static_cast<engine::Node*>(item)->removeFromParent();
        m_battle->getEnemies().clear();
        m_audio->clear();
        GameDataManager::shareInstance()->setBoombNum(c.bombs);
        m_tank->setBlood(static_cast<int>(m_battle->getMaxHp() * c.hpShare));
        for (int i = 0; i < c.aircraft; ++i) addEnemy(1, engine::Vec2(100 + 80 * i, 500), 1000);
        AutoPilot pilot;
        pilot.steer(*m_battle);
        EXPECT_EQ(GameDataManager::shareInstance()->getBoombNum(), c.bombs_off ? c.bombs - 1 : c.bombs);
        EXPECT_EQ(effectsPlayed("sound/baozha1.mp3"), c.bombs_off ? 1 : 0);
        EXPECT_EQ(m_battle->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);  // never the buy question
        pilot.steer(*m_battle);  // the cool-down holds a second one back
        EXPECT_EQ(effectsPlayed("sound/baozha1.mp3"), c.bombs_off ? 1 : 0);
    }
}

TEST_F(AutoPilotTest, KeepsTheFingerOffTheDisplaysCorners) {
    const engine::Size window(960, 640);
    struct Case {
        engine::Vec2 in, out;
    } cases[] = {
        {{480, 320}, {480, 320}},  // the open sky
        {{100, 620}, {100, 560}},  // over the gold and HP frame
        {{930, 600}, {930, 540}},  // over the pause button
        {{40, 60}, {126, 60}},     // over the bomb button
        {{900, 20}, {900, 50}},    // over the progress bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoPilot::clearOfCorners(c.in, window), c.out) << c.in.x << "," << c.in.y;
}

}  // namespace
