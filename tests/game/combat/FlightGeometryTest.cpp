// Where things meet and how they fly: the hit boxes the collision passes use (not the pictures),
// the speed below which a bullet turns to its facing, the dive's curve, the end of the sweep and
// the climb of a missile that lost its target.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "animate/GameAnimatePacks.h"
#include "combat/CombatCodes.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

class FlightGeometryTest : public FightFlowTest {
protected:
    // The same rectangle the battle tests, with its edges pushed out by `by`.
    static engine::Rect grown(const engine::Rect& r, float by) {
        return engine::Rect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by);
    }
    static float half(const engine::Node* node) { return node->getContentSize().width / 2; }
};

// Each pass meets the other object's hit box (or, for enemy bullets, the tank's centre): one
// point outside it nothing happens although the pictures overlap; one point inside it does.
TEST_F(FlightGeometryTest, CollisionsUseTheHitBoxesNotThePictures) {
    const engine::Vec2 tank = m_tank->getPosition();
    const float tankQuarter = half(m_tank) / 2;
    struct Case {
        const char* what;
        // Puts the object `gap` points beyond the edge it must reach; says whether it took effect.
        std::function<bool(float gap)> meets;
    };
    const Case cases[] = {
        {"a shell beside an aircraft's hit box",
         [&](float gap) {
             const engine::Vec2 at(300, 400);
             EnemyFighter* enemy = addEnemy(1, at, 1000);
             GameBullet* shell = addTankBullet(at);
             shell->setPositionX(at.x + half(enemy) / 2 + half(shell) + gap);
             EXPECT_TRUE(shell->boundingBox().intersectsRect(enemy->boundingBox())) << "pictures overlap";
             m_battle->hitFun(0);
             return enemy->getBlood() < 1000;
         }},
        {"an aircraft beside the tank's hit box",
         [&](float gap) {
             EnemyFighter* enemy = addEnemy(1, tank, 1000, 10);
             enemy->setPositionX(tank.x + tankQuarter + half(enemy) / 2 + gap);
             EXPECT_TRUE(enemy->boundingBox().intersectsRect(m_tank->boundingBox())) << "pictures overlap";
             m_battle->hitFun(0);
             return m_battle->roster().enemiesToRemove().contains(enemy);
         }},
        {"a pickup beside the tank's hit box",
         [&](float gap) {
             DropGoods* goods = addPickup(GOODS_BOMB, tank);
             goods->setPositionX(tank.x + tankQuarter + half(goods) + gap);
             EXPECT_TRUE(goods->boundingBox().intersectsRect(m_tank->boundingBox())) << "pictures overlap";
             m_battle->hitFun(0);
             return !m_battle->roster().drops().contains(goods);
         }},
        {"an enemy bullet beside the tank's centre",
         [&](float gap) {
             GameBullet* bullet = addEnemyBullet(tank + engine::Vec2(0, 10), 10);
             bullet->setPositionX(tank.x + half(bullet) + gap);
             EXPECT_TRUE(bullet->boundingBox().intersectsRect(m_tank->boundingBox())) << "pictures overlap";
             m_battle->hitFun(0);
             return m_battle->roster().enemyBulletsToRemove().contains(bullet);
         }},
    };
    for (const Case& c : cases) {
        for (float gap : {1.f, -1.f}) {
            SCOPED_TRACE(std::string(c.what) + (gap > 0 ? ", one point out" : ", one point in"));
            EXPECT_EQ(c.meets(gap), gap < 0);
            // Nothing of this case is left for the next one.
            BattleRoster& roster = m_battle->roster();
            clearList(roster.enemies());
            clearList(roster.tankBullets());
            clearList(roster.enemyBullets());
            clearList(roster.drops());
            m_tank->stopAllActions();
            m_tank->setVisible(true);
            runFrames(12);  // removals applied, the 0.1 s HP change over
        }
    }
}

TEST_F(FlightGeometryTest, OnlyABulletAtTwoPointsAFrameOrSlowerTurnsToItsFacing) {
    struct Case {
        engine::Vec2 speed;
        float rotation;
        engine::Vec2 after;  // its speed one frame later
    };
    const Case cases[] = {
        {{0, -3}, 0, {0, -3}},          // the slowest enemy bullets keep falling
        {{0, -2.05f}, 0, {0, -2.05f}},  // just above the threshold
        {{0, -2}, 90, {2, 0}},          // exactly two points a frame: turned
        {{1, -1}, 180, {0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << c.speed.x << "," << c.speed.y << " facing " << c.rotation);
        GameBullet* bullet = GameBullet::create("bullet/plain_bullet_01.png", c.speed.x, c.speed.y, 0);
        ASSERT_NE(bullet, nullptr);
        bullet->setRotation(c.rotation);
        bullet->setPosition(300, 300);
        bullet->setReceiver(m_battle);
        m_battle->addChild(bullet);
        runFrames(1);
        EXPECT_NEAR(bullet->getSpeedX(), c.after.x, 1e-3);
        EXPECT_NEAR(bullet->getSpeedY(), c.after.y, 1e-3);
        EXPECT_NEAR(bullet->getPositionY(), 300 + c.after.y, 1e-3);
        bullet->removeFromParent();
    }
}

// The suicide plane bends up 40 points above its start, half way across, before it falls on the
// tank: its path is the cubic with both control points there.
TEST_F(FlightGeometryTest, DiveFollowsItsCurveFromTheSpawnToTheTank) {
    for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    struct Case {
        engine::Vec2 spawn;
    };
    for (const Case& c : {Case{{0, 500}}, Case{{960, 440}}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.spawn.x << "," << c.spawn.y);
        const engine::Vec2 end = m_tank->getPosition();
        const engine::Vec2 control((end.x + c.spawn.x) / 2, c.spawn.y + 40);
        auto curve = [&](float t) {
            const float u = 1 - t;
            return c.spawn * (u * u * u) + control * (3 * u * u * t + 3 * u * t * t) + end * (t * t * t);
        };
        EnemyFighter* plane = addEnemy(ENEMY_SUICIDE, c.spawn, 100);
        plane->retain();
        std::vector<engine::Vec2> path;
        for (int frame = 0; frame < 119 && plane->getParent(); ++frame) {
            runFrames(1);
            path.push_back(plane->getPosition());
        }
        ASSERT_GE(path.size(), 100u);
        // Allow the path to start a frame early or late; its shape must match exactly.
        float best = 1e9f;
        for (int shift : {-1, 0, 1}) {
            float worst = 0;
            for (size_t i = 0; i < path.size(); ++i) {
                const float t =
                    std::clamp(static_cast<float>(static_cast<int>(i) + 1 + shift) / 120.f, 0.f, 1.f);
                worst = std::max(worst, path[i].distance(curve(t)));
            }
            best = std::min(best, worst);
        }
        EXPECT_LT(best, 0.5f);
        runFrames(3);
        EXPECT_EQ(plane->getParent(), nullptr) << "the dive ends on the tank";
        plane->release();
        m_battle->roster().enemies().clear();
        m_tank->stopAllActions();
        m_tank->setVisible(true);
    }
}

// A sweeping aircraft climbs back out to 11 points past its entry height, where the window test
// takes it: it leaves 12 s after it appeared and does not hang above the window.
TEST_F(FlightGeometryTest, SweepClimbsOutPastTheWindowAndLeaves) {
    for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    EnemyFighter* plane = EnemyFighter::create(11, 4, true, m_tank, false);
    ASSERT_NE(plane, nullptr);
    plane->setReceiver(m_battle);
    m_battle->addChild(plane, GameFightLayer::kEnemyZOrder);
    m_battle->roster().enemies().pushBack(plane);
    plane->retain();
    const float top = plane->getContentSize().height / 2 + 640;
    const float low = m_tank->getPositionY() + 350;
    runFrames(framesFor(11.0f));  // half way up the last climb
    EXPECT_NEAR(plane->getPositionX(), 480, 1e-3);
    EXPECT_NEAR(plane->getPositionY(), low + (top + 11 - low) / 2, 2);
    int frames = 0;
    while (plane->getParent() && frames < 120) {
        runFrames(1);
        ++frames;
    }
    EXPECT_EQ(plane->getParent(), nullptr);
    EXPECT_GE(frames, 50) << "it climbs the whole way";
    EXPECT_GT(plane->getPositionY(), top + 5);
    plane->release();
}

// A missile whose target is gone heads for a point 200 above the top edge straight over itself,
// however high it already is.
TEST_F(FlightGeometryTest, MissileThatLostItsTargetClimbsStraightOutFromAnyHeight) {
    for (float height : {200.f, 500.f, 620.f}) {
        SCOPED_TRACE(testing::Message() << "from y " << height);
        GameBullet* missile = GameBullet::createMoveTargetBullet("bullet/daodan01.png", 10, nullptr, 0);
        ASSERT_NE(missile, nullptr);
        missile->setBulletType(BULLET_TANK_MISSILE);
        missile->setReceiver(m_battle);
        missile->setPosition(300, height - 120);
        m_battle->addChild(missile);
        missile->retain();
        runFrames(framesFor(0.7f) + 1);  // the launch, then the first homing step
        ASSERT_NE(missile->getParent(), nullptr);
        EXPECT_NEAR(missile->getPositionX(), 300, 0.05);
        EXPECT_NEAR(missile->getSpeedX(), 0, 0.05);
        EXPECT_NEAR(missile->getSpeedY(), 10, 1e-3);
        missile->removeFromParent();
        missile->release();
    }
}

}  // namespace
