// The player's tank: firing rhythm, weapon level and turret picture, shield.

#include <vector>

#include "combat/CombatCodes.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;
using battletest::RecordingReceiver;

// The tank reports to m_receiver instead of a battle, so its bullets are recorded but not adopted.
// A volley and a missile salvo arrive as separate messages, each with its bullets in
// message.fired.
class PlaneFighterTest : public BattleTest {
protected:
    PlaneFighter* tankOnStage(int tankId) {
        // Each call starts a new scene with a new tank, so the loops over cases begin with fresh
        // count downs and pictures.
        engine::Scene* scene = runEmptyScene();
        PlaneFighter* tank = PlaneFighter::create(tankId, false);
        EXPECT_NE(tank, nullptr);
        tank->setPosition(480, 100);
        tank->setReceiver(&m_receiver);
        scene->addChild(tank);
        return tank;
    }

    // Calls shoot once per frame and returns the call numbers (from 1) on which each kind fired.
    std::vector<int> firedOn(PlaneFighter* tank, int calls, int bulletType) {
        std::vector<int> on;
        for (int call = 1; call <= calls; ++call) {
            // Clearing before each call ties the recorded messages to this call number.
            m_receiver.messages.clear();
            tank->shoot(0);
            for (const battletest::Message& message : m_receiver.messages) {
                EXPECT_EQ(message.code, MSG_TANK_BULLETS_FIRED);
                // The first bullet stands for the whole message. An empty list or an object that
                // is not a bullet gives null and is not counted.
                auto* first = message.fired.empty() ? nullptr : dynamic_cast<GameBullet*>(message.fired[0]);
                if (first && first->getBulletType() == bulletType) on.push_back(call);
            }
        }
        return on;
    }

    RecordingReceiver m_receiver;
};

TEST_F(PlaneFighterTest, VolleysAndMissilesFollowTheirCountDowns) {
    struct Case {
        int bulletLevel;
        std::vector<int> volleys;
        std::vector<int> missiles;
    };
    // The first call fires both kinds at once. At level 1 a volley follows every 9 calls and a
    // missile after 51 (1 + 51 = 52). At level 2 it is every 5 calls and every 26, so 1, 27, 53.
    const Case cases[] = {
        {1, {1, 10, 19, 28, 37, 46, 55}, {1, 52}},
        {2, {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56}, {1, 27, 53}},
    };
    // Item 5 is the launcher. Without it the missile lists would be empty.
    GameDataManager::shareInstance()->addEquipForId(5);
    for (const Case& c : cases) {
        PlaneFighter* tank = tankOnStage(1);
        tank->setBulletLevel(c.bulletLevel);
        std::vector<int> volleys;
        std::vector<int> missiles;
        // No frames run between the calls, so the count downs move with each call of shoot and not
        // with time.
        for (int call = 1; call <= 60; ++call) {
            m_receiver.messages.clear();
            tank->shoot(0);
            for (const battletest::Message& message : m_receiver.messages) {
                ASSERT_EQ(message.code, MSG_TANK_BULLETS_FIRED);
                ASSERT_FALSE(message.fired.empty());
                const int type = dynamic_cast<GameBullet*>(message.fired[0])->getBulletType();
                (type == BULLET_TANK_MISSILE ? missiles : volleys).push_back(call);
            }
        }
        EXPECT_EQ(volleys, c.volleys) << "bullet level " << c.bulletLevel;
        EXPECT_EQ(missiles, c.missiles) << "bullet level " << c.bulletLevel;
    }
}

TEST_F(PlaneFighterTest, RecoilKeepsTheTurretOnItsMountUnderRapidFire) {
    PlaneFighter* tank = tankOnStage(1);
    tank->setBulletLevel(2);  // a volley every 5th frame, well inside one 0.2 s recoil
    // The turret's mount is 20 points below the tank's top edge. Recoil may pull it down by 10
    // points at most and must never push it above the mount.
    const float rest = tank->getContentSize().height - 20;
    ASSERT_EQ(tank->getShooter()->getPositionY(), rest);
    // A recoil lasts 0.2 s, or 12 frames, but a new volley comes every 5. Each recoil therefore
    // starts while the last is still running, and one that took the current height as its rest
    // position would move the turret a little further off with every shot.
    for (int frame = 0; frame < 120; ++frame) {
        tank->shoot(0);
        runFrames(1);
        ASSERT_GE(tank->getShooter()->getPositionY(), rest - 10 - 1e-3) << "frame " << frame;
        ASSERT_LE(tank->getShooter()->getPositionY(), rest + 1e-3) << "frame " << frame;
    }
    // One frame more than a full recoil, so the last one has ended and the turret must be back
    // exactly at rest.
    runFrames(13);
    EXPECT_FLOAT_EQ(tank->getShooter()->getPositionY(), rest);
}

TEST_F(PlaneFighterTest, WithoutTheLauncherNoMissileEverLeaves) {
    PlaneFighter* tank = tankOnStage(1);
    EXPECT_TRUE(firedOn(tank, 120, BULLET_TANK_MISSILE).empty());
    // The count down is not started either, so it stays at 0 instead of running without a missile.
    EXPECT_EQ(tank->getMissileCooldown(), 0);
}

TEST_F(PlaneFighterTest, VolleyFollowsTheTankAndItsUpgradeLevel) {
    // The level is set before the tank is made, because the new tank takes its level and its
    // pictures from the stored value.
    GameDataManager::shareInstance()->setIntensifyValueWithEquipId(3, 2);
    PlaneFighter* tank = tankOnStage(3);
    EXPECT_EQ(tank->getIntensify(), 2);
    tank->shoot(0);
    // The launcher is not owned, so the volley is the only message.
    ASSERT_EQ(m_receiver.messages.size(), 1u);
    ASSERT_EQ(m_receiver.messages[0].fired.size(), 4u);
    EXPECT_EQ(battletest::imageOf(dynamic_cast<GameBullet*>(m_receiver.messages[0].fired[0])),
              "bullet/tank_bullet3_02.png");
    EXPECT_EQ(battletest::imageOf(tank->getFighterSprite()), "tank/tank_c02.png");
}

TEST_F(PlaneFighterTest, RampageTurretOnlyChangesAtUpgradeLevelOne) {
    struct Case {
        int upgrade;
        const char* onTurret;
        int onIntensify;
        const char* offTurret;
    };
    // From upgrade level 1 the rampage shows the level 3 turret and returns to the first one
    // afterwards. From level 2 both the turret and the level stay as they are.
    const Case cases[] = {
        {1, "tank/tank_a_fire03.png", 3, "tank/tank_a_fire01.png"},
        {2, "tank/tank_a_fire02.png", 2, "tank/tank_a_fire02.png"},
    };
    for (const Case& c : cases) {
        GameDataManager::shareInstance()->setIntensifyValueWithEquipId(1, c.upgrade);
        PlaneFighter* tank = tankOnStage(1);
        tank->setTrudgeEffect(true);
        // Level 4 has no turret picture of its own: the level-3 one shows and the level drops.
        EXPECT_EQ(battletest::imageOf(tank->getShooter()->getChildren().at(0)), c.onTurret);
        EXPECT_EQ(tank->getIntensify(), c.onIntensify);
        EXPECT_TRUE(tank->getChildByTag(PlaneFighter::kTrudgeGlowTag)->isVisible());
        // Level 4 is set by hand to get the largest volley, 11 bullets. Messages of the earlier
        // case are still recorded, so the check takes the last one.
        tank->setIntensify(4);
        tank->shoot(0);
        EXPECT_EQ(m_receiver.messages.back().fired.size(), 11u);

        tank->setTrudgeEffect(false);
        EXPECT_EQ(battletest::imageOf(tank->getShooter()->getChildren().at(0)), c.offTurret);
        EXPECT_FALSE(tank->getChildByTag(PlaneFighter::kTrudgeFlashTag)->isVisible());
    }
}

TEST_F(PlaneFighterTest, ShieldIsNeverDoubled) {
    PlaneFighter* tank = tankOnStage(1);
    tank->shield();
    tank->shield();
    EXPECT_TRUE(tank->isShielded());
    // A look-up by tag would give one child even if there were two shields, so the children are
    // counted.
    int shields = 0;
    for (engine::Node* child : tank->getChildren())
        shields += child->getTag() == PlaneFighter::kShieldTag ? 1 : 0;
    EXPECT_EQ(shields, 1);
    tank->unShield();
    EXPECT_FALSE(tank->isShielded());
    EXPECT_EQ(tank->getChildByTag(PlaneFighter::kShieldTag), nullptr);
}

}  // namespace
