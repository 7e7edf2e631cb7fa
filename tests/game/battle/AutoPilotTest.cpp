// The self-play pilot: where it aims, that it plays through touches of its own (so recordings
// hold them), and that it is off without the flag.

#include <vector>

#include "battle/AutoPilot.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "data/GameDataManager.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

class AutoPilotTest : public FightFlowTest {
protected:
    // One frame of a pilot: its inputs, which also reach the game as the application's would.
    static std::vector<engine::InputEvent> play(AutoPilot& pilot) {
        std::vector<engine::InputEvent> made;
        pilot.play([&](const engine::InputEvent& e) {
            made.push_back(e);
            engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
            const engine::Vec2 at(e.x, e.y);
            if (e.kind == engine::InputEvent::Kind::Press) touches->touchBegan(e.touchId, at);
            if (e.kind == engine::InputEvent::Kind::Move) touches->touchMoved(e.touchId, at);
            if (e.kind == engine::InputEvent::Kind::Release) touches->touchEnded(e.touchId, at);
        });
        return made;
    }
    std::vector<engine::InputEvent> play() { return play(m_pilot); }
    // The battle as it is once the tank has arrived: it takes touches.
    void takeTouches() {
        m_battle->setTouchEnabled(true);
        runFrames(1);  // registration takes effect between frames
    }

    AutoPilot m_pilot;
};

using Kind = engine::InputEvent::Kind;

TEST_F(AutoPilotTest, AimsAtTheNearestAircraftInsideTheWindow) {
    EXPECT_EQ(m_pilot.aimPoint(*m_battle), engine::Vec2(480, 320));  // an empty sky: straight up

    addEnemy(1, engine::Vec2(100, 500), 10);
    addEnemy(1, engine::Vec2(650, 450), 10);
    addEnemy(1, engine::Vec2(-30, 450), 10);  // still outside
    EXPECT_EQ(m_pilot.aimPoint(*m_battle), engine::Vec2(650, 450));
}

TEST_F(AutoPilotTest, SidestepsABulletComingDownOnTheTank) {
    addEnemy(1, engine::Vec2(480, 500), 10);
    addEnemyBullet(m_tank->getPosition() + engine::Vec2(10, 100), 5);  // just right of the centre
    EXPECT_LT(m_pilot.aimPoint(*m_battle).x, m_tank->getPositionX());

    m_tank->setPositionX(30);                  // no room on the left: the other way
    addEnemyBullet(engine::Vec2(40, 200), 5);  // right of it, so away would be off the edge
    EXPECT_GT(m_pilot.aimPoint(*m_battle).x, 30);
}

TEST_F(AutoPilotTest, DrivesOverAPickupLyingOnTheGroundButNotOneStillFalling) {
    addEnemy(1, engine::Vec2(650, 450), 10);
    addPickup(GOODS_BOMB, engine::Vec2(800, 420));  // still falling: the target decides
    EXPECT_EQ(m_pilot.aimPoint(*m_battle), engine::Vec2(650, 450));

    addPickup(GOODS_SHIELD, engine::Vec2(200, GameFightLayer::kTankRowY - 10));
    EXPECT_EQ(m_pilot.aimPoint(*m_battle), engine::Vec2(200, 450));  // there, still aiming up at it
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
        {"low HP with aircraft around", 2, 0.2, 3, true},  {"full HP with aircraft around", 2, 1.0, 3, false},
        {"low HP and an empty sky", 2, 0.2, 0, false},     {"a crowded sky at full HP", 2, 1.0, 9, true},
        {"low HP but no bomb in stock", 0, 0.2, 3, false},
    };
    takeTouches();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearList(m_battle->roster().enemies());
        m_audio->clear();
        GameDataManager::shareInstance()->setBoombNum(c.bombs);
        m_tank->setBlood(static_cast<int>(m_battle->getMaxHp() * c.hpShare));
        for (int i = 0; i < c.aircraft; ++i) addEnemy(1, engine::Vec2(100 + 80 * i, 500), 1000);
        AutoPilot pilot;
        play(pilot);
        EXPECT_EQ(GameDataManager::shareInstance()->getBoombNum(), c.bombs_off ? c.bombs - 1 : c.bombs);
        EXPECT_EQ(effectsPlayed("sound/baozha1.mp3"), c.bombs_off ? 1 : 0);
        EXPECT_EQ(m_battle->getChildByTag(GameFightLayer::kModalDialogTag),
                  nullptr);  // never the buy question
        play(pilot);         // the cool-down holds a second one back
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

TEST_F(AutoPilotTest, DrivesTheBattleWithAFingerItLiftsUnderADialog) {
    addEnemy(1, engine::Vec2(650, 450), 10);
    EXPECT_TRUE(play().empty()) << "no touches while the battle takes none (the tank's entrance)";

    takeTouches();
    std::vector<engine::InputEvent> made = play();
    ASSERT_EQ(made.size(), 2u);
    // Pressed in the middle of the sky, clear of the pause and bomb buttons, then moved.
    EXPECT_EQ(made[0].kind, Kind::Press);
    EXPECT_EQ(engine::Vec2(made[0].x, made[0].y), engine::Vec2(480, 320));
    EXPECT_EQ(made[1].kind, Kind::Move);
    EXPECT_EQ(made[1].touchId, AutoPilot::kTouchId);
    EXPECT_EQ(m_battle->getTouchPoint(), engine::Vec2(650, 450)) << "the battle claimed the touch";
    EXPECT_TRUE(play().empty()) << "nothing new to say while the target stands still";

    engine::Layer* dialog = engine::Layer::create();
    m_battle->addChild(dialog, 100, GameFightLayer::kModalDialogTag);
    made = play();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, Kind::Release);
    EXPECT_TRUE(play().empty());
}

}  // namespace
