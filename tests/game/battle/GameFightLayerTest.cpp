// The battle's set-up and its per-frame control: entrance, drive, aim, scrolling, freezing.

#include <cmath>

#include "actions/Actions.h"
#include "combat/PlaneFighter.h"
#include "core/Node.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

class GameFightLayerTest : public BattleTest {};

TEST_F(GameFightLayerTest, SetUpCopiesTheLevelAndComputesTheMultiple) {
    struct Case {
        int copyId, passId, multiple;
    };
    // The cases fit copyId times one more than (passId - 1) / 3 in whole numbers. Pass 3 still
    // gives 1 and pass 4 gives 2; campaign 2, pass 5 gives 2 * 2 = 4, and campaign 3, pass 8 gives
    // 3 * 3 = 9.
    const Case cases[] = {{1, 1, 1}, {1, 3, 1}, {1, 4, 2}, {1, 7, 3}, {2, 5, 4}, {3, 8, 9}};
    for (const Case& c : cases) {
        CopterInfo copter = firstLevel();
        copter.copyId = c.copyId;
        copter.id = c.passId;
        GameFightLayer* battle = GameFightLayer::create(copter);
        ASSERT_NE(battle, nullptr);
        // The layers of earlier rounds are still alive here, as no frame has run to release them,
        // so the shared instance has to be the newest one.
        EXPECT_EQ(GameFightLayer::shareInstance(), battle);
        EXPECT_EQ(battle->getMultiple(), c.multiple) << c.copyId << "/" << c.passId;
    }
    runFrames(1);  // the pool lets the layers go
    EXPECT_EQ(GameFightLayer::shareInstance(), nullptr);
}

TEST_F(GameFightLayerTest, TankDrivesInThenIgnoresNoTouchUntilArrived) {
    GameFightLayer* battle = startBattle(/*arrive=*/false);
    PlaneFighter* tank = battle->getTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->getPositionY(), GameFightLayer::kTankRowY);
    EXPECT_LT(tank->getPositionX(), 0);
    EXPECT_EQ(tank->getParent(), battle);
    EXPECT_EQ(tank->getZOrder(), GameFightLayer::kTankZOrder);
    EXPECT_EQ(battle->getTouchPoint(), engine::Vec2(480, 320));

    // The touch is far from the middle on purpose: if it counted, the tank would head for 100 and
    // not stop at 480.
    touch(engine::Vec2(100, 200));  // during the entrance
    runFrames(kEntranceFrames);
    EXPECT_FLOAT_EQ(tank->getPositionX(), 480);
    EXPECT_EQ(battle->getTouchPoint(), engine::Vec2(480, 320));
    EXPECT_NEAR(tank->getShooter()->getRotation(), 0, 0.05);  // up, by the game's quarter turn
    // Ten more frames show that the early touch was dropped and not kept for later. They also give
    // the gun time to fire, which it does without a touch.
    runFrames(10);
    EXPECT_FLOAT_EQ(tank->getPositionX(), 480);
    EXPECT_FALSE(battle->roster().tankBullets().empty());
}

TEST_F(GameFightLayerTest, TankDrivesAtMostSevenPointsAndStopsUnderTheTouch) {
    GameFightLayer* battle = startBattle();
    PlaneFighter* tank = battle->getTank();
    touch(engine::Vec2(0, 400));
    float previous = tank->getPositionX();
    int frames = 0;
    // The limit of 200 frames ends the loop if the tank never reaches 0; the frame count below
    // then fails.
    while (tank->getPositionX() != 0 && frames < 200) {
        runFrames(1);
        ++frames;
        const float step = previous - tank->getPositionX();
        // The tank has to move left in every frame until it arrives, so a pause on the way fails
        // as well as a step that is too long.
        EXPECT_GT(step, 0);
        EXPECT_LE(step, GameFightLayer::kMaxDriveStep);
        EXPECT_EQ(tank->getPositionY(), GameFightLayer::kTankRowY);
        previous = tank->getPositionX();
    }
    EXPECT_EQ(frames, 69);  // 68 full steps of 7 from 480, then the last 4
    // Only the height of the touch changes, and the tank, already under it, must not move.
    touch(engine::Vec2(0, 100));
    runFrames(5);
    EXPECT_EQ(tank->getPositionX(), 0);

    touch(engine::Vec2(10.6f, 300));  // a part point is not chased
    // Two frames are enough for the way, a step of 7 and one of 3; the others show that the tank
    // rests at 10 and does not tremble around 10.6.
    runFrames(5);
    EXPECT_EQ(tank->getPositionX(), 10);
}

TEST_F(GameFightLayerTest, TurretUsesTheGamesOwnQuarterAndHalfTurn) {
    GameFightLayer* battle = startBattle();
    PlaneFighter* tank = battle->getTank();
    // Taken once, so that each offset in the table is exactly the vector from the tank to the
    // touch.
    const engine::Vec2 at = tank->getPosition();
    struct Case {
        engine::Vec2 offset;
        float degrees;
    };
    // (1.57 - acos(dx / |d|)) * 180 / 3.14: a touch up and right at 45 degrees turns it 44.98,
    // not 45, and one straight above a hair to the left; a touch exactly on the tank has no
    // direction and aims at 0.
    const Case cases[] = {
        {engine::Vec2(0, 200), -0.0456488f},
        {engine::Vec2(100, 100), 44.9772f},
        {engine::Vec2(-100, 100), -45.0685f},
        {engine::Vec2(300, 0), 90.0f},
        {engine::Vec2(0, 0), 0.f},
    };
    for (const Case& c : cases) {
        // No frame runs between the touch and the check, so the tank stays where it is.
        touch(at + c.offset);
        // Called by hand because no frame runs here to do it. The turret is turned from the touch
        // just set.
        battle->updateShooterAngel(0);
        const float rotation = tank->getShooter()->getRotation();
        // A touch on the tank itself has length zero, and dividing by that would give a value that
        // is not a number.
        EXPECT_TRUE(std::isfinite(rotation));
        // The tolerance is much smaller than the 0.0228 degrees between 44.9772 and 45, so a
        // turret using the exact value of pi would fail.
        EXPECT_NEAR(rotation, c.degrees, 2e-3) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(GameFightLayerTest, BandsWrapWithoutAGap) {
    GameFightLayer* battle = startBattle();
    // Each band is a pair of nodes with neighbouring tags, and the tags of the next band are 10
    // higher.
    for (int band = 0; band < 3; ++band) {
        engine::Node* first = battle->getChildByTag(GameFightLayer::kBandFirstTag + 10 * band);
        engine::Node* second = battle->getChildByTag(GameFightLayer::kBandFirstTag + 1 + 10 * band);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(first->getChildrenCount(), 2u);
        const float w = static_cast<engine::Node*>(first->getChildren()[0])->getContentSize().width;
        // A node is made of two pictures of width w that overlap by 4 points, which hides the seam
        // between them.
        EXPECT_EQ(first->getContentSize().width, 2 * w - 4);
        EXPECT_EQ(first->getZOrder(), 0);
    }
    engine::Node* far = battle->getChildByTag(11);
    const float farX = far->getPositionX();
    engine::Node* near[2] = {battle->getChildByTag(31), battle->getChildByTag(32)};
    const float width = near[0]->getContentSize().width;
    bool wrapped = false;
    for (int frame = 0; frame < 1500; ++frame) {
        const float before = near[0]->getPositionX();
        runFrames(1);
        // The band moves left, so a position larger than the one before can only be the jump back
        // to the right end.
        wrapped = wrapped || near[0]->getPositionX() > before;
        const float left = std::min(near[0]->getPositionX(), near[1]->getPositionX());
        // The two nodes must stay exactly one width apart in every frame, including the one in
        // which a node jumps; otherwise a gap or an overlap would show.
        ASSERT_EQ(std::fabs(near[0]->getPositionX() - near[1]->getPositionX()), width) << "frame " << frame;
        // The left node must start at or before the screen's left edge and still reach past it, so
        // that edge is never bare.
        ASSERT_LE(left, 0) << "frame " << frame;
        ASSERT_GT(left + width, 0) << "frame " << frame;
    }
    EXPECT_TRUE(wrapped);
    // The far band is scenery that stands still, even over 1500 frames.
    EXPECT_EQ(far->getPositionX(), farX);
}

TEST_F(GameFightLayerTest, FreezingStopsTheLayerAndItsDirectChildrenOnly) {
    GameFightLayer* battle = startBattle();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    child->addChild(grandchild);
    battle->addChild(child, 4);
    // Both nodes get the same move, 60 points in a second or one point a frame, so only their
    // depth below the battle can make them differ.
    child->runAction(engine::MoveBy::create(1.f, engine::Vec2(60, 0)));
    grandchild->runAction(engine::MoveBy::create(1.f, engine::Vec2(60, 0)));
    engine::Node* band = battle->getChildByTag(21);

    battle->pauseAllChildrenActionAndSchedule();
    const float bandX = band->getPositionX();
    const engine::Vec2 tankAt = battle->getTank()->getPosition();
    const std::size_t bullets = battle->roster().tankBullets().size();
    // This touch comes while the layer is frozen. The tank must not move yet, but it does head for
    // the touch once the layer resumes.
    touch(engine::Vec2(0, 300));
    runFrames(10);
    EXPECT_EQ(child->getPositionX(), 0);
    // The grandchild covers its ten points in ten frames: the freeze does not reach below the
    // battle's direct children.
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), 10);
    EXPECT_EQ(band->getPositionX(), bandX);
    EXPECT_EQ(battle->getTank()->getPosition(), tankAt);
    EXPECT_EQ(battle->roster().tankBullets().size(), bullets);

    battle->resumeAllChildrenActionAndSchedule();
    runFrames(1);
    // The move goes on from where it stopped. After one frame the child is at 1, so the ten frozen
    // frames were not made up for.
    EXPECT_FLOAT_EQ(child->getPositionX(), 1);
    EXPECT_EQ(band->getPositionX(), bandX - 2);
    // A full step of 7 toward the touch made during the freeze.
    EXPECT_EQ(battle->getTank()->getPositionX(), tankAt.x - 7);
}

TEST_F(GameFightLayerTest, NewPlayerFightsWithTheTrialTankAndLeavingEndsTheNewState) {
    GameDataManager* profile = GameDataManager::shareInstance();
    GameFightLayer* battle = startBattle(/*arrive=*/true, /*newPlayer=*/true);
    ASSERT_NE(battle->getTank(), nullptr);
    EXPECT_TRUE(battle->isTrial());
    EXPECT_EQ(battle->getTank()->getTankId(), 2);
    EXPECT_EQ(battle->getTank()->getIntensify(), 3);
    EXPECT_EQ(battle->getTank()->getBlood(), 100000);
    EXPECT_EQ(battle->getTank()->getAttact(), 300);
    EXPECT_EQ(battle->getMaxHp(), 100000);
    // During the trial the profile itself holds the raised value 3, not just the tank, so it has
    // to be put back when the battle is left.
    EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 3);

    // Replacing the scene is the ordinary way out of a battle, and no victory is needed for it to
    // end the new state.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_FALSE(profile->getIsNew());
    EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 1);
    EXPECT_EQ(GameFightLayer::shareInstance(), nullptr);
}

TEST_F(GameFightLayerTest, QuittingInsideTheFirstBattleKeepsThePlayerNew) {
    GameDataManager* profile = GameDataManager::shareInstance();
    startBattle(/*arrive=*/true, /*newPlayer=*/true);
    // Tears everything down at once with no other scene to follow. Unlike the scene change in the
    // test before, this must leave both the new state and the raised value as they are.
    engine::Director::getInstance()->reset();  // what the application does on shutdown
    EXPECT_TRUE(profile->getIsNew());
    EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 3);
}

}  // namespace
