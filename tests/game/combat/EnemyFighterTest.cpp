// Enemy aircraft: the three courses, the window test, the shot timer and its variants.

#include <vector>

#include "animate/GameAnimatePacks.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;
using battletest::Message;
using battletest::RecordingReceiver;

// Tests stage a tank, build aircraft with plane() and read what they report from m_receiver,
// counting frames to pin down when it happens.
class EnemyFighterTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    }
    void TearDown() override {
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::freePack(pack);
        BattleTest::TearDown();
    }

    // A plain scene with a stand-in tank at the bottom centre.
    void stage() {
        // The tank's place matters to the numbers in the tests: the dive ends on it, and the
        // sweep's low point of 450 lies 350 above its y of 100.
        m_scene = runEmptyScene();
        m_tank = GameFighter::create("enemy/plain01.png");
        m_tank->setPosition(480, 100);
        m_scene->addChild(m_tank);
    }

    // The aircraft is not yet on a scene, so tests can still change its position, size or
    // receiver. m_tank becomes its target and must be set before this call.
    EnemyFighter* plane(int kind, bool moveRight = true, bool canShoot = true, int speed = 4) {
        EnemyFighter* enemy = EnemyFighter::create(kind, speed, moveRight, m_tank, canShoot);
        // EXPECT rather than ASSERT, as a function returning a value cannot use ASSERT; a failed
        // build is returned as null.
        EXPECT_NE(enemy, nullptr) << "kind " << kind;
        if (enemy) {
            enemy->setReceiver(&m_receiver);
            enemy->setAttact(10);
        }
        return enemy;
    }

    // One entry per shot message, in order. A shot without bullets counts as 0, which tells a
    // timer with nothing to fire apart from no shot at all.
    std::vector<size_t> shotSizes() const {
        std::vector<size_t> sizes;
        for (const Message& message : m_receiver.messages) {
            if (message.code == MSG_ENEMY_BULLETS_FIRED) sizes.push_back(message.fired.size());
        }
        return sizes;
    }

    // A running total, so tests keep a start value and use only the difference.
    static unsigned frame() { return engine::Director::getInstance()->getTotalFrames(); }

    engine::Scene* m_scene = nullptr;
    GameFighter* m_tank = nullptr;
    RecordingReceiver m_receiver;
};

TEST_F(EnemyFighterTest, CrossingAircraftLeavesOnTheFirstFrameBeyondTheMargin) {
    stage();
    struct Case {
        bool moveRight;
        int speed;
        float startX;
        // In the first case 960 + 45 = 1005 is the limit: steps of 4 reach 1004, still inside,
        // then 1008, where the aircraft goes. At speed 1 it stands exactly on 1005 and survives
        // until 1006.
        float lastInside;
        float removedAt;
    };
    // Width 80: the window test reaches 45 points past either edge, the edge itself inside.
    const Case cases[] = {{true, 4, 0, 1004, 1008}, {false, 4, 960, -44, -48}, {true, 1, 900, 1005, 1006}};
    for (const Case& c : cases) {
        // The receiver is shared by all cases, and each expects exactly one MSG_ENEMY_GONE.
        m_receiver.messages.clear();
        EnemyFighter* enemy = plane(1, c.moveRight, true, c.speed);
        // A fixed size makes the margin independent of the picture, so the expected positions hold
        // if the art changes.
        enemy->setContentSize(engine::Size(80, 40));
        enemy->setPosition(c.startX, 500);
        m_scene->addChild(enemy, 2);
        // Leaving the scene drops the scene's reference; this one keeps the aircraft readable for
        // the checks after its removal.
        enemy->retain();
        float lastX = enemy->getPositionX();
        // The longest case needs 252 frames, so the cap of 400 only stops a hang when an aircraft
        // never leaves.
        for (int i = 0; i < 400 && enemy->getParent(); ++i) {
            // Read before the frame runs, so after the loop it holds the position one frame before
            // the removal.
            lastX = enemy->getPositionX();
            runFrames(1);
        }
        EXPECT_FLOAT_EQ(lastX, c.lastInside);
        EXPECT_FLOAT_EQ(enemy->getPositionX(), c.removedAt);
        EXPECT_EQ(enemy->getParent(), nullptr);
        ASSERT_EQ(m_receiver.count(MSG_ENEMY_GONE), 1);
        // Taken from the end of the list, so the check also shows that no shot is reported after
        // the departure.
        const Message& gone = m_receiver.messages.back();
        EXPECT_EQ(gone.code, MSG_ENEMY_GONE);
        EXPECT_EQ(gone.size, 4);
        EXPECT_EQ(gone.object, enemy);
        enemy->onDeletePlane();  // a second removal says nothing more
        EXPECT_EQ(m_receiver.count(MSG_ENEMY_GONE), 1);
        enemy->release();
    }
}

TEST_F(EnemyFighterTest, SweepShootsOnlyBetweenItsLowPointAndTheClimb) {
    stage();
    EnemyFighter* enemy = plane(11);
    const engine::Size size = enemy->getContentSize();
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 480);
    // The aircraft places itself: its lower edge rests on y 640 and it comes down from there.
    EXPECT_FLOAT_EQ(enemy->getPositionY(), size.height / 2 + 640);
    m_scene->addChild(enemy, 2);
    enemy->retain();
    // Taken before the first frame on the scene, so frame() - start counts frames of the flight.
    const unsigned start = frame();

    struct Check {
        unsigned frames;
        float x;
        float y;
    };
    // Two seconds down to the low point, two to the left edge, four across to the right edge and
    // two back to the middle. Half a width of the aircraft keeps it fully on screen at both turns.
    const Check checks[] = {
        {120, 480, 450}, {240, size.width / 2, 450}, {480, 960 - size.width / 2, 450}, {600, 480, 450}};
    std::vector<unsigned> shotFrames;
    // Lives outside the loops so that each message is handled once, across all four checks.
    size_t seen = 0;
    for (const Check& check : checks) {
        while (frame() - start < check.frames) {
            // One frame at a time, so a new message can be stamped with the very frame that sent
            // it.
            runFrames(1);
            for (; seen < m_receiver.messages.size(); ++seen) {
                const Message& message = m_receiver.messages[seen];
                if (message.code != MSG_ENEMY_BULLETS_FIRED) continue;
                shotFrames.push_back(frame() - start);
                ASSERT_EQ(message.fired.size(), 1u);
                auto* bolt = dynamic_cast<GameBullet*>(message.fired[0]);
                ASSERT_NE(bolt, nullptr);
                EXPECT_EQ(bolt->getBulletType(), BULLET_LIGHTNING);
                // The bolt's target is the aircraft that fired it, not the tank.
                EXPECT_EQ(bolt->getTarget(), enemy);
            }
        }
        EXPECT_NEAR(enemy->getPositionX(), check.x, 1e-3) << "frame " << check.frames;
        EXPECT_NEAR(enemy->getPositionY(), check.y, 1e-3) << "frame " << check.frames;
    }
    // One shot a second from the low point on (reached on frame 120); the climb begins on
    // frame 600, before that frame's shot is due.
    const std::vector<unsigned> expected = {180, 240, 300, 360, 420, 480, 540};
    EXPECT_EQ(shotFrames, expected);
    // Shooting is switched off when the climb begins, not when the aircraft leaves.
    EXPECT_FALSE(enemy->isShooting());

    // The climb takes the last two of the flight's twelve seconds; no shot may be added during it.
    runFrames(120);
    EXPECT_EQ(shotSizes().size(), shotFrames.size());
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(m_receiver.count(MSG_ENEMY_GONE), 1);
    enemy->release();
}

TEST_F(EnemyFighterTest, DiveEndsAtWhereTheTankWasWhenItEntered) {
    stage();
    EnemyFighter* enemy = plane(0);
    enemy->setPosition(0, 540);
    // Entering the scene aims the dive, so the tank must still be at (480, 100) here and may move
    // only afterwards.
    m_scene->addChild(enemy, 2);
    enemy->retain();
    m_tank->setPosition(800, 100);  // moving away after the dive is aimed changes nothing
    runFrames(60);
    // Half way along the curve, lifted toward the control points above the spawn.
    EXPECT_NEAR(enemy->getPositionX(), 240, 1);
    // 320 is the height half way along a straight line, (540 + 100) / 2. With control points at y
    // 580 the curve is at (540 + 6 * 580 + 100) / 8 = 515.
    EXPECT_GT(enemy->getPositionY(), 320);
    // Stops on frame 119, one short of the end, to show that the dive takes exactly 120 frames.
    runFrames(59);
    EXPECT_NE(enemy->getParent(), nullptr);
    runFrames(1);
    EXPECT_NEAR(enemy->getPositionX(), 480, 1e-3);
    EXPECT_NEAR(enemy->getPositionY(), 100, 1e-3);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(m_receiver.count(MSG_ENEMY_GONE), 1);
    // Its timer ran, with nothing to fire.
    for (size_t bullets : shotSizes()) EXPECT_EQ(bullets, 0u);
    // Without this the loop above would pass on an empty list, and prove nothing about the timer.
    EXPECT_FALSE(shotSizes().empty());
    enemy->release();
}

TEST_F(EnemyFighterTest, DiveEndsInTheBattlesTankHitExplosion) {
    GameFightLayer* battle = startBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getTank(), nullptr);
    // plane() aims at m_tank, so the battle's own tank has to replace it first.
    m_tank = battle->getTank();
    EnemyFighter* enemy = plane(0);
    // Replaces the recorder set by plane(), so that the battle itself hears of the dive's end and
    // can answer with the explosion.
    enemy->setReceiver(battle);
    enemy->setPosition(960, 540);
    battle->addChild(enemy, 2);
    const engine::Vec2 tankAt = battle->getTank()->getPosition();
    runFrames(120);
    EXPECT_FALSE(battle->hasChild(enemy));
    bool burst = false;
    // The explosion is recognised by its z-order, scale and place. Comparing the scale with == is
    // sound because 0.5 is exact in binary.
    for (engine::Node* child : battle->getChildren()) {
        if (child->getZOrder() == 5 && child->getScale() == 0.5f &&
            child->getPosition().distance(tankAt) < 1e-3)
            burst = true;
    }
    EXPECT_TRUE(burst);
}

TEST_F(EnemyFighterTest, ShotsFollowTheKindAndAlternateVariants) {
    stage();
    struct Case {
        int kind;
        bool canShoot;
        std::vector<size_t> shots;  // bullets per shot over three seconds
    };
    // Kind 10 alternates between its fan of five and its two heavy bullets. Kind 6 reports shots
    // with no bullets, while an aircraft that may not shoot sends no message at all.
    const Case cases[] = {
        {1, true, {1, 1, 1}},
        {6, true, {0, 0, 0}},
        {10, true, {5, 2, 5}},
        {5, false, {}},  // a rampage aircraft: the timer runs, nothing is fired
    };
    for (const Case& c : cases) {
        m_receiver.messages.clear();
        EnemyFighter* enemy = plane(c.kind, true, c.canShoot);
        // At 4 points a frame the aircraft gets from 0 to 720 in 180 frames, so it is still on
        // stage for all three shots.
        enemy->setPosition(0, 500);
        m_scene->addChild(enemy, 2);
        runFrames(180);
        EXPECT_TRUE(enemy->isShooting());
        EXPECT_EQ(shotSizes(), c.shots) << "kind " << c.kind;
        // The variant starts at 1 and flips after each shot, so it names the next one: 2 after
        // three shots, still 1 after none.
        EXPECT_EQ(enemy->getVariant(), c.shots.size() % 2 == 1 ? 2 : 1);
        enemy->removeFromParentAndCleanup(true);
    }
}

// The first values outside each range give null, whereas EnemyBulletSkill answers an unknown kind
// with an empty skill.
TEST_F(EnemyFighterTest, UnknownKindsAreNotBuilt) {
    EXPECT_EQ(EnemyFighter::create(-1, 4, true, nullptr, true), nullptr);
    EXPECT_EQ(EnemyFighter::create(13, 4, true, nullptr, true), nullptr);
    EXPECT_EQ(EnemyFighter::createBoss(0, 1, nullptr), nullptr);
    EXPECT_EQ(EnemyFighter::createBoss(8, 1, nullptr), nullptr);
}

TEST_F(EnemyFighterTest, FlipActsOnThePictureAndLeavingTheStageStopsEverything) {
    stage();
    EnemyFighter* enemy = plane(3, false);
    ASSERT_NE(enemy->getFighterSprite(), nullptr);
    EXPECT_EQ(enemy->className(), std::string("EnemyFighter"));
    enemy->setFlipX(true);
    EXPECT_TRUE(enemy->getFighterSprite()->isFlipX());
    EXPECT_TRUE(enemy->isFlipX());
    enemy->flipX();
    EXPECT_FALSE(enemy->isFlipX());
    // Flips it back, so the aircraft is flipped when it leaves and the final false below comes
    // from the missing picture.
    enemy->flipX();

    enemy->setPosition(960, 500);
    m_scene->addChild(enemy, 2);
    enemy->retain();
    runFrames(1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 956);
    m_scene->removeChild(enemy, true);
    // Removal with cleanup ends the shot timer, empties the children and clears the sprite
    // pointer, so nothing refers to a picture that is gone.
    EXPECT_FALSE(enemy->isShooting());
    EXPECT_EQ(enemy->getChildrenCount(), 0u);
    EXPECT_EQ(enemy->getFighterSprite(), nullptr);
    enemy->setFlipX(false);  // no picture any more: nothing happens
    EXPECT_FALSE(enemy->isFlipX());
    enemy->release();
}

}  // namespace
