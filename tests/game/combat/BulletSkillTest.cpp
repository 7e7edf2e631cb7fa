// The tank's weapon patterns: counts, flight angles, start points and pictures of each shot.

#include <cmath>
#include <string>
#include <vector>

#include "combat/BulletSkill.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/GameFighter.h"
#include "combat/PlaneFighter.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

// Pi / 180, which turns degrees into the radians that sin and cos take.
constexpr float kRadians = 0.0174533f;

// Angles are measured clockwise from straight up: 0 flies up, 20 leans to the right and -20 to the
// left.
struct Shot {
    float degrees;  // rotation = flight angle
    float dx, dy;   // start offset from the tank
};

class BulletSkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        m_fighter = GameFighter::create("tank/tank_a01.png");
        ASSERT_NE(m_fighter, nullptr);
        // The fighter is never added to a scene, so this reference is what keeps it alive through
        // the test. TearDown gives it back.
        m_fighter->retain();
        m_fighter->setPosition(400, 100);
        m_fighter->setAttact(77);
    }
    void TearDown() override {
        m_fighter->release();
        BattleTest::TearDown();
    }

    // Builds one volley and returns its bullets in the order they were made. The angle goes in
    // through changeSkillType, as create doesn't take one. The pointers are borrowed from the
    // skill's list and are of use only until the pattern is rebuilt. An item that isn't a
    // GameBullet becomes null and keeps its place, so the count stays true.
    std::vector<GameBullet*> build(int kind, int level, float angle) {
        m_skill = BulletSkill::create(m_fighter, kind, level, m_battlefield);
        m_skill->changeSkillType(kind, level, angle);
        std::vector<GameBullet*> bullets;
        for (engine::Ref* item : *m_skill->getBullets()) bullets.push_back(dynamic_cast<GameBullet*>(item));
        return bullets;
    }

    GameFighter* m_fighter = nullptr;
    BulletSkill* m_skill = nullptr;
    Battlefield* m_battlefield = nullptr;  // the fight missiles aim into, if any
};

TEST_F(BulletSkillTest, ShellVolleysAimedStraightUp) {
    struct Case {
        int level;
        const char* image;
        std::vector<Shot> shots;
    };
    // Side shells start on a circle of radius 60 around the tank. At level 2 the angle is 20
    // degrees: 60 * sin 20 = 20.521 and 60 * cos 20 = 56.382. Level 3 spreads the starts to 13 and
    // 27 degrees and level 4 to 5, 20 and 35, yet they all fly at 20. Middle shells start 60
    // ahead, spaced sideways by 16.
    const Case cases[] = {
        {1, "bullet/tank_bullet2_01.png", {{0, -8, 60}, {0, 8, 60}}},
        {2,
         "bullet/tank_bullet2_02.png",
         {{-20, -20.521f, 56.382f}, {0, -8, 60}, {0, 8, 60}, {20, 20.521f, 56.382f}}},
        {3,
         "bullet/tank_bullet2_03.png",
         {{-20, -27.239f, 53.460f},
          {-20, -13.497f, 58.462f},
          {0, -16, 60},
          {0, 0, 60},
          {0, 16, 60},
          {20, 13.497f, 58.462f},
          {20, 27.239f, 53.460f}}},
        {4,
         "bullet/tank_bullet2_03.png",
         {{-20, -34.415f, 49.149f},
          {-20, -20.521f, 56.382f},
          {-20, -5.229f, 59.772f},
          {20, 5.229f, 59.772f},
          {20, 20.521f, 56.382f},
          {20, 34.415f, 49.149f},
          {0, -32, 60},
          {0, -16, 60},
          {0, 0, 60},
          {0, 16, 60},
          {0, 32, 60}}},
    };
    for (const Case& c : cases) {
        const std::vector<GameBullet*> bullets = build(2, c.level, 0);
        // Shells are matched with the table by index, so the order of building counts: level 4
        // makes its side shells before the middle ones.
        ASSERT_EQ(bullets.size(), c.shots.size()) << "level " << c.level;
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            GameBullet* shell = bullets[i];
            ASSERT_NE(shell, nullptr);
            const Shot& want = c.shots[i];
            SCOPED_TRACE(testing::Message() << "level " << c.level << " shell " << i);
            EXPECT_NEAR(shell->getRotation(), want.degrees, 1e-3);
            EXPECT_NEAR(shell->getPositionX(), 400 + want.dx, 1e-2);
            EXPECT_NEAR(shell->getPositionY(), 100 + want.dy, 1e-2);
            // The speed of 20 is split along the flight angle: at 20 degrees that is about 6.84
            // across and 18.79 up.
            EXPECT_NEAR(shell->getSpeedX(), 20 * std::sin(want.degrees * kRadians), 1e-3);
            EXPECT_NEAR(shell->getSpeedY(), 20 * std::cos(want.degrees * kRadians), 1e-3);
            EXPECT_EQ(shell->getBulletType(), BULLET_TANK_SHELL);
            EXPECT_EQ(shell->getAttact(), 77);
            EXPECT_EQ(shell->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
            EXPECT_EQ(battletest::imageOf(shell), c.image);
        }
    }
}

TEST_F(BulletSkillTest, SideShellsFlyTwentyDegreesOffTheAim) {
    const std::vector<GameBullet*> bullets = build(1, 2, 0.5f);
    ASSERT_EQ(bullets.size(), 4u);
    // The aim is in radians and the rotation in degrees. Twenty degrees are 0.349066, so the outer
    // shells fly at 0.5 - 0.349066 = 0.150934 and 0.5 + 0.349066 = 0.849066.
    EXPECT_NEAR(bullets[0]->getRotation() * kRadians, 0.150934f, 1e-5);
    EXPECT_NEAR(bullets[1]->getRotation() * kRadians, 0.5f, 1e-5);
    EXPECT_NEAR(bullets[3]->getRotation() * kRadians, 0.849066f, 1e-5);
    EXPECT_NEAR(bullets[0]->getPositionX(), 400 + 60 * std::sin(0.150934f), 1e-2);
    // The start point turns with the aim, but the 8 to the side is taken straight off x and isn't
    // turned with it.
    EXPECT_NEAR(bullets[1]->getPositionX(), 400 + 60 * std::sin(0.5f) - 8, 1e-2);
    EXPECT_EQ(battletest::imageOf(bullets[0]), "bullet/tank_bullet1_02.png");
}

TEST_F(BulletSkillTest, UnknownKindsAndLevelsBuildNothing) {
    // The first two pairs have a level outside 1 to 4, the other three a kind that has no pattern.
    const int cases[][2] = {{1, 0}, {3, 5}, {0, 1}, {6, 1}, {-1, 2}};
    for (const auto& c : cases) EXPECT_TRUE(build(c[0], c[1], 0).empty()) << c[0] << "/" << c[1];
    // Fills the list first, so that the empty result below comes from the rebuild and not from a
    // list that never held anything.
    build(1, 1, 0);
    m_skill->changeSkillType(9, 1, 0);  // a rebuild empties the last pattern
    EXPECT_EQ(m_skill->getBullets()->size(), 0u);
}

TEST_F(BulletSkillTest, MissilePairWithoutEnemiesHasNoTarget) {
    GameDataManager::shareInstance()->addEquipForId(5);
    GameDataManager::shareInstance()->setIntensifyValueWithEquipId(5, 2);
    // The aim of 0.3 is about 17 degrees and is there to be ignored: the missiles still leave at
    // -20 and 20, from 40 to each side and 10 above the tank. With m_battlefield left null there
    // is no enemy to choose, hence no target.
    const std::vector<GameBullet*> pair = build(SKILL_MISSILE, 1, 0.3f);
    ASSERT_EQ(pair.size(), 2u);
    const float degrees[2] = {-20, 20};
    const float dx[2] = {-40, 40};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pair[i]->getRotation(), degrees[i]);
        EXPECT_EQ(pair[i]->getPosition(), engine::Vec2(400 + dx[i], 110));
        EXPECT_EQ(pair[i]->getTarget(), nullptr);
        EXPECT_EQ(pair[i]->getHomingSpeed(), 10);
        EXPECT_EQ(pair[i]->getBulletType(), BULLET_TANK_MISSILE);
        // A missile's attack comes from the profile, not from the 77 that the fighter gives its
        // shells.
        EXPECT_EQ(pair[i]->getAttact(), GameDataManager::shareInstance()->getDaoDanAttact());
        EXPECT_EQ(battletest::imageOf(pair[i]), "bullet/daodan02.png");
    }
}

TEST_F(BulletSkillTest, MissilePairSharesOneEnemyOfTheBattle) {
    // The battle isn't taken through its entrance, and the three enemies are put into the roster
    // by hand.
    GameFightLayer* battle = startBattle(/*arrive=*/false);
    for (int i = 0; i < 3; ++i)
        battle->roster().enemies().pushBack(EnemyFighter::create(1, 0, true, battle->getTank(), false));
    m_battlefield = battle;
    // Repeated because the chosen enemy may differ from shot to shot; the rule is that both
    // missiles of one pair go for the same one, and that it is in the battle.
    for (int shot = 0; shot < 6; ++shot) {
        const std::vector<GameBullet*> pair = build(SKILL_MISSILE, 1, 0);
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_NE(pair[0]->getTarget(), nullptr);
        EXPECT_EQ(pair[0]->getTarget(), pair[1]->getTarget());
        EXPECT_TRUE(battle->hasEnemy(pair[0]->getTarget()));
    }
}

TEST_F(BulletSkillTest, RampageFanIsThirtyOneShellsFromOnePoint) {
    // Chosen before the fan is built, as the picture checked below has to fit this tank.
    GameDataManager::shareInstance()->setCurrentFightTank(3);
    const std::vector<GameBullet*> fan = build(SKILL_TRUDGE, 1, 0);
    ASSERT_EQ(fan.size(), 31u);
    const engine::Size size = m_fighter->getContentSize();
    // One point for the whole fan: a quarter of the tank's width to the left of its position and
    // half its height below.
    const engine::Vec2 start(400 - size.width / 4, 100 - size.height / 2);
    for (int i = 0; i < 31; ++i) {
        // Steps of 6 degrees around the middle shell: index 0 gives -90, 15 gives 0 and 30 gives
        // 90, a half circle from left over the top to right.
        const float degrees = 6.f * (i - 15);
        EXPECT_EQ(fan[i]->getRotation(), degrees);
        EXPECT_EQ(fan[i]->getPosition(), start);
        EXPECT_NEAR(fan[i]->getSpeedX(), 15 * std::sin(degrees * kRadians), 1e-4);
        EXPECT_NEAR(fan[i]->getSpeedY(), 15 * std::cos(degrees * kRadians), 1e-4);
        EXPECT_EQ(fan[i]->getBulletType(), BULLET_TANK_SHELL);
        EXPECT_EQ(fan[i]->getAttact(), 77);
        EXPECT_EQ(fan[i]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(battletest::imageOf(fan[i]), "bullet/tank_bullet3_03.png");
    }
}

}  // namespace
