// Bullets: flight and the window test, the gone messages, homing, lightning, boss shots.

#include <cmath>

#include "animate/GameAnimatePacks.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Node.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;
using battletest::RecordingReceiver;

// Bullets made here report to m_receiver instead of a battle, so a test can read the exact code,
// size and object of each message. The tests that need a target, a roster or the tank start a
// battle and put the bullet there themselves.
class GameBulletTest : public BattleTest {
protected:
    // An aircraft that stays where it is put and never fires: a target for the missiles.
    static EnemyFighter* stillEnemy(GameFightLayer* battle) {
        EnemyFighter* enemy = EnemyFighter::create(1, 0, true, battle->getTank(), false);
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }
    GameBullet* plainOnStage(float speedX, float speedY) {
        // The scene is made on the first call and reused, so a test that makes several bullets in
        // a loop keeps them all on one stage.
        if (!m_scene) m_scene = runEmptyScene();
        GameBullet* bullet = GameBullet::create("bullet/tank_bullet1_01.png", speedX, speedY, 0);
        EXPECT_NE(bullet, nullptr);
        bullet->setReceiver(&m_receiver);
        m_scene->addChild(bullet);
        return bullet;
    }

    engine::Scene* m_scene = nullptr;
    RecordingReceiver m_receiver;
};

TEST_F(GameBulletTest, LeavesOnTheFrameItFirstPassesTheTopEdge) {
    struct Case {
        int type;
        int code;
    };
    // The bullet type alone decides the code: the tank's shells and missiles share one, while
    // lightning ends under the same code as an ordinary enemy bullet.
    const Case cases[] = {{BULLET_TANK_SHELL, MSG_TANK_BULLET_GONE},
                          {BULLET_TANK_MISSILE, MSG_TANK_BULLET_GONE},
                          {BULLET_ENEMY, MSG_ENEMY_BULLET_GONE},
                          {BULLET_LIGHTNING, MSG_ENEMY_BULLET_GONE}};
    for (const Case& c : cases) {
        m_receiver.messages.clear();
        GameBullet* bullet = plainOnStage(0, 20);
        bullet->setBulletType(c.type);
        bullet->setPosition(200, 100);
        // Leaving the window takes the bullet off the stage, which would drop the stage's
        // reference. This extra one keeps the pointer valid for the checks below and is given back
        // by the release at the end of the loop.
        bullet->retain();
        runFrames(27);  // y = 640: still inside
        EXPECT_EQ(bullet->getPositionY(), 640);
        EXPECT_TRUE(m_receiver.messages.empty());
        // The edge itself still counts as inside. Frame 27 ends at 100 + 27 * 20 = 640, and frame
        // 28 moves the bullet to 660, the first position past the edge.
        runFrames(1);
        ASSERT_EQ(m_receiver.messages.size(), 1u) << "type " << c.type;
        EXPECT_EQ(m_receiver.messages[0].code, c.code);
        // The battle queues a removal only for a gone message of size 4, so another size here
        // would leave the bullet in the battle's lists.
        EXPECT_EQ(m_receiver.messages[0].size, 4);
        EXPECT_EQ(m_receiver.messages[0].object, bullet);
        EXPECT_EQ(bullet->getParent(), nullptr);
        bullet->onDelete();  // a second end says nothing more
        EXPECT_EQ(m_receiver.messages.size(), 1u);
        bullet->release();
    }
}

TEST_F(GameBulletTest, SlowBulletTakesTwoPointsAlongItsFacing) {
    // The speed (0, -1) is replaced by two points along the rotation. Rotation counts clockwise
    // from straight up, so 90 degrees means to the right: the speed becomes (2, 0) and x goes from
    // 300 to 302 in one frame.
    GameBullet* bullet = plainOnStage(0, -1);
    bullet->setPosition(300, 300);
    bullet->setRotation(90);
    runFrames(1);
    EXPECT_NEAR(bullet->getSpeedX(), 2, 1e-4);
    EXPECT_NEAR(bullet->getSpeedY(), 0, 1e-4);
    EXPECT_NEAR(bullet->getPositionX(), 302, 1e-4);
}

TEST_F(GameBulletTest, AimAngleIsFiniteEverywhere) {
    struct Case {
        engine::Vec2 to;
        float angle;
    };
    // The expected angles are 1.57 minus the arc cosine of the horizontal share of the distance.
    // (50, 0) has share 1 and gives 1.57 - 0, (-50, 0) has share -1 and gives 1.57 - pi. Only the
    // horizontal share counts, so a point straight below gives the same angle as one straight
    // above. Equal points have no distance to divide by and give 0.
    const Case cases[] = {{engine::Vec2(0, 50), 1.57f - 1.5707963f},   {engine::Vec2(50, 0), 1.57f},
                          {engine::Vec2(-50, 0), 1.57f - 3.14159265f}, {engine::Vec2(0, 0), 0.f},
                          {engine::Vec2(0, -50), 1.57f - 1.5707963f},  {engine::Vec2(1e-3f, 0), 1.57f}};
    for (const Case& c : cases) {
        const float angle = GameBullet::aimAngle(engine::Vec2(0, 0), c.to);
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, c.angle, 1e-5) << c.to.x << "," << c.to.y;
    }
}

TEST_F(GameBulletTest, MissileWithoutTargetClimbsStraightOutOfTheTop) {
    GameFightLayer* battle = startBattle(/*arrive=*/false);
    EnemyFighter* target = stillEnemy(battle);
    target->setPosition(800, 300);
    battle->addChild(target);
    // Being a child of the battle is not enough: the missile holds on to its target only while the
    // target is in the roster's enemy list.
    battle->roster().enemies().pushBack(target);

    GameBullet* missile = GameBullet::createMoveTargetBullet("bullet/daodan01.png", 10, target, -20);
    missile->setPosition(300, 100);
    missile->setBattlefield(battle);
    missile->setReceiver(&m_receiver);
    missile->setBulletType(BULLET_TANK_MISSILE);
    battle->addChild(missile);
    // At 60 frames a second 0.7 s is 42 frames. The launch carries the missile 120 points along
    // its starting rotation of -20 degrees, so x goes from 300 to about 259 and y from 100 to
    // about 213.
    runFrames(42);  // the 0.7 s launch
    EXPECT_NEAR(missile->getPositionX(), 300 + 120 * std::sin(-20 * 0.0174533f), 1e-2);

    runFrames(1);  // steering at the target, up and to the right
    // The missile aims from where it stood before this frame's step, so the step is subtracted
    // from its position to get the same starting point.
    const float theta = GameBullet::aimAngle(engine::Vec2(missile->getPositionX() - missile->getSpeedX(),
                                                          missile->getPositionY() - missile->getSpeedY()),
                                             target->getPosition());
    EXPECT_GT(missile->getSpeedX(), 0);
    // Degrees come from 3.14, not from a fuller pi. At this angle of about 81 degrees the two
    // differ by about 0.04, more than the tolerance allows.
    EXPECT_NEAR(missile->getRotation(), theta * 180 / 3.14f, 1e-2);
    EXPECT_NEAR(std::hypot(missile->getSpeedX(), missile->getSpeedY()), 10, 1e-3);

    // The target stays on the stage as a child of the battle, so the missile must drop it because
    // it left the list, not because the object is gone.
    battle->roster().enemies().erase(target);  // shot down
    const float x = missile->getPositionX();
    runFrames(1);
    EXPECT_EQ(missile->getTarget(), nullptr);
    // Straight up by the game's own quarter turn: 1.57 - acos(0) is a hair left of zero.
    EXPECT_NEAR(missile->getRotation(), 0, 0.05);
    EXPECT_NEAR(missile->getPositionX(), x, 0.01);
    battle->roster().enemies().pushBack(target);  // back in the list, but forgotten for good
    runFrames(1);
    EXPECT_EQ(missile->getTarget(), nullptr);
    // The counter only ends the loop if no message ever comes. Climbing 10 points a frame from a
    // little above 213, the missile passes the top well before 100 frames.
    int frames = 0;
    while (m_receiver.messages.empty() && frames++ < 100) runFrames(1);
    ASSERT_EQ(m_receiver.messages.size(), 1u);
    EXPECT_EQ(m_receiver.messages[0].code, MSG_TANK_BULLET_GONE);
}

TEST_F(GameBulletTest, MissileNeverTurnsDownwards) {
    GameFightLayer* battle = startBattle(/*arrive=*/false);
    EnemyFighter* below = stillEnemy(battle);
    below->setPosition(600, 50);
    battle->addChild(below);
    battle->roster().enemies().pushBack(below);
    GameBullet* missile = GameBullet::createMoveTargetBullet("bullet/daodan01.png", 10, below, 0);
    missile->setPosition(600, 300);
    missile->setBattlefield(battle);
    battle->addChild(missile);
    // These are the 42 launch frames and the first frame of steering. Launched at rotation 0, the
    // missile rises from 300 to 420 and is still exactly above its target, where the horizontal
    // share of the distance is 0.
    runFrames(43);
    EXPECT_TRUE(std::isfinite(missile->getRotation()));
    EXPECT_GE(missile->getSpeedY(), -1e-3);  // a target straight below draws it sideways at most
}

TEST_F(GameBulletTest, LightningFollowsItsOwnerAndEndsTheFrameAfterItGoes) {
    GameFightLayer* battle = startBattle(/*arrive=*/false);
    for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    engine::Node* owner = engine::Node::create();
    owner->setPosition(200, 500);
    battle->addChild(owner);
    GameBullet* bolt = GameBullet::createEffectSkill("light", owner, 30);
    ASSERT_NE(bolt, nullptr);
    bolt->setBulletType(BULLET_LIGHTNING);
    bolt->setBattlefield(battle);
    bolt->setReceiver(&m_receiver);
    // The anchor is the middle of the top edge, so the bolt hangs down from its position.
    EXPECT_EQ(bolt->getAnchorPoint(), engine::Vec2(0.5f, 1.f));
    battle->addChild(bolt);
    bolt->retain();  // to look at it after it has ended
    runFrames(2);
    owner->setPosition(260, 480);
    runFrames(1);
    // The 30 given at creation is a sideways offset from the owner: 260 + 30 = 290, with y taken
    // over unchanged. The bolt follows the owner's position each frame rather than keeping the one
    // it started from.
    EXPECT_EQ(bolt->getPosition(), engine::Vec2(290, 480));

    owner->removeFromParent();
    // Removing the owner sends nothing by itself. The bolt finds out in its own next frame and
    // ends there, which is why the message is expected only after one more frame.
    EXPECT_TRUE(m_receiver.messages.empty());
    runFrames(1);
    ASSERT_EQ(m_receiver.messages.size(), 1u);
    EXPECT_EQ(m_receiver.messages[0].code, MSG_ENEMY_BULLET_GONE);
    EXPECT_EQ(bolt->getParent(), nullptr);
    bolt->release();
}

TEST_F(GameBulletTest, BossMissileKeepsItsFirstHeading) {
    GameFightLayer* battle = startBattle();
    for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    GameBullet* missile = GameBullet::createBossOne();
    ASSERT_NE(missile, nullptr);
    // Its exhaust glow burns 20 points beyond its tail, drawn under the shell.
    const engine::Node* glow = nullptr;
    for (const engine::Node* child : missile->getChildren())
        if (child->getZOrder() < 0) glow = child;
    ASSERT_NE(glow, nullptr);
    const engine::Size size = missile->getContentSize();
    EXPECT_EQ(glow->getPosition(), engine::Vec2(size.width + 20, size.height / 2));
    missile->setPosition(800, 600);
    missile->setReceiver(battle);
    battle->addChild(missile);
    runFrames(36);  // down 200, back up 20
    EXPECT_NEAR(missile->getPositionY(), 420, 1e-3);
    // The turn takes 60 of these frames and leaves about five for flight. The missile turns on the
    // spot, so (800, 420) is the point from which its heading was taken.
    runFrames(65);  // the one-second turn towards the tank, then a few frames of flight
    const engine::Vec2 toTank = battle->getTank()->getPosition() - engine::Vec2(800, 420);
    const float speedX = missile->getSpeedX();
    const float speedY = missile->getSpeedY();
    EXPECT_NEAR(std::hypot(speedX, speedY), 7, 1e-3);
    // The cross product is 0 when the flight and the line to the tank are parallel. The limit
    // grows with the distance, so at speed 7 it allows the same angle, about 0.01 / 7 radians,
    // wherever the tank stands.
    EXPECT_NEAR(speedX * toTank.y - speedY * toTank.x, 0, 1e-2 * toTank.length());
    // It flies nose first: the picture's nose points left, its tail (and glow) right, and the
    // turn leaves the nose along the flight.
    const float turn = missile->getRotation() * 0.0174533f;  // degrees clockwise
    const engine::Vec2 nose(-std::cos(turn), std::sin(turn));
    // The dot product reaches the full speed of 7 only when the nose points along the flight. A
    // missile flying tail first would give -7.
    EXPECT_NEAR(nose.x * speedX + nose.y * speedY, 7, 0.05) << "rotation " << missile->getRotation();
    touch(engine::Vec2(0, 100));  // the tank drives off; the missile does not follow
    const engine::Vec2 before = missile->getPosition();
    runFrames(5);
    EXPECT_NEAR(missile->getPositionX(), before.x + 5 * speedX, 1e-2);
    EXPECT_EQ(missile->getSpeedX(), speedX);
}

TEST_F(GameBulletTest, BombHangsUntilDroppedThenFallsEightPerFrame) {
    engine::Scene* scene = runEmptyScene();
    GameBullet* bomb = GameBullet::createBoss3Bullet();
    ASSERT_NE(bomb, nullptr);
    bomb->setPosition(300, 500);
    scene->addChild(bomb);
    runFrames(10);
    EXPECT_EQ(bomb->getPosition(), engine::Vec2(300, 500));
    bomb->Boss3BulletCallfun();
    runFrames(3);
    // Three frames at 8 points each take y from 500 to 476. The ten frames before the drop must
    // not count towards the fall.
    EXPECT_EQ(bomb->getPosition(), engine::Vec2(300, 476));
}

}  // namespace
