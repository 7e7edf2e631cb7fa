// Enemy and boss weapon patterns: counts, pictures, speeds, rotations, start points and attack
// of every pattern, the kinds that fire nothing, and boss 7's row of bombs.

#include <cmath>
#include <string>
#include <vector>

#include "animate/GameAnimatePacks.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyBulletSkill.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

// Degrees to radians, rounded to six digits; the 1e-3 tolerances in expectBullets absorb the
// rounding.
constexpr float kRad = 0.0174533f;

// The state a bullet must have as soon as its skill is created, before any frame has moved it.
// Negative speedY falls, and rotation is in degrees.
struct Expect {
    std::string image;  // empty: a lightning bolt, drawn from an animation frame
    float speedX, speedY;
    float rotation;
    engine::Vec2 offset;  // from the shooter's position
    // 10 is the value shooter() gives the aircraft; the heavy patterns carry 50 instead.
    int attack;
    int type;
};

// Each test builds a skill from a prepared shooter and compares its bullet list, in order, with a
// hand-written or computed one.
class EnemyBulletSkillTest : public BattleTest {
protected:
    // The packs must be loaded before a skill is built, because lightning bolts take their picture
    // from an animation frame.
    void SetUp() override {
        BattleTest::SetUp();
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    }
    // Undoes SetUp in reverse, so the packs are freed while the base fixture is still up.
    void TearDown() override {
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::freePack(pack);
        BattleTest::TearDown();
    }

    // Puts the fighter where expectBullets assumes it to be: the literal 400s there are this
    // position, so the two must change together.
    static EnemyFighter* shooter(EnemyFighter* fighter) {
        fighter->setPosition(400, 400);
        fighter->setAttact(10);
        return fighter;
    }

    // Gives a zero size when the sprite cannot be created, which then shows up as a failed size or
    // offset check instead of a crash.
    static engine::Size imageSize(const char* path) {
        engine::Sprite* sprite = engine::Sprite::create(path);
        return sprite ? sprite->getContentSize() : engine::Size();
    }

    // The order of the list counts, not only its content. A failed ASSERT leaves just this helper,
    // so the calling test goes on with its next case and the name tells which one failed.
    static void expectBullets(engine::RefArray<engine::Ref>* built, const std::vector<Expect>& expected,
                              const std::string& name) {
        ASSERT_EQ(built->size(), expected.size()) << name;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Expect& e = expected[i];
            auto* bullet = dynamic_cast<GameBullet*>(built->at(i));
            ASSERT_NE(bullet, nullptr) << name << " #" << i;
            // A bolt has no image file to compare; its BULLET_LIGHTNING type, checked below,
            // identifies it.
            if (!e.image.empty()) {
                EXPECT_EQ(battletest::imageOf(bullet), e.image) << name << " #" << i;
            }
            EXPECT_NEAR(bullet->getSpeedX(), e.speedX, 1e-3) << name << " #" << i;
            EXPECT_NEAR(bullet->getSpeedY(), e.speedY, 1e-3) << name << " #" << i;
            EXPECT_NEAR(bullet->getRotation(), e.rotation, 1e-3) << name << " #" << i;
            EXPECT_NEAR(bullet->getPositionX(), 400 + e.offset.x, 1e-3) << name << " #" << i;
            EXPECT_NEAR(bullet->getPositionY(), 400 + e.offset.y, 1e-3) << name << " #" << i;
            EXPECT_EQ(bullet->getAttact(), e.attack) << name << " #" << i;
            EXPECT_EQ(bullet->getBulletType(), e.type) << name << " #" << i;
        }
    }
};

// Both speed components are 5, so the bullet covers about 7.07 points a frame, faster than a fan
// bullet. The positive 45 degrees go with flight to the lower left, the same sign rule as in
// fan().
Expect diagonal(const char* image, bool leftward, float dx = 0, float dy = 0) {
    return {image, leftward ? -5.f : 5.f, -5.f, leftward ? 45.f : -45.f, engine::Vec2(dx, dy),
            10,    BULLET_ENEMY};
}

// The angle is measured from straight down, positive towards the left, and the speed is 5 whatever
// the angle. For 20 degrees the speed is (-1.710, -4.698) and the rotation 20.
Expect fan(const char* image, float degrees, engine::Vec2 offset = engine::Vec2()) {
    const float t = degrees * kRad;
    return {image, -5 * std::sin(t), -5 * std::cos(t), degrees, offset, 10, BULLET_ENEMY};
}

// Bolts do not fly on their own: speed and rotation are zero and only the sideways offset differs
// between patterns.
Expect bolt(float dx) {
    return {"", 0, 0, 0, engine::Vec2(dx, 0), 10, BULLET_LIGHTNING};
}

TEST_F(EnemyBulletSkillTest, EveryAircraftPatternBuildsItsBullets) {
    const char* b01 = "bullet/plain_bullet_01.png";
    const char* b02 = "bullet/plain_bullet_02.png";
    const char* b03 = "bullet/plain_bullet_03.png";
    const char* b04 = "bullet/plain_bullet_04.png";
    const char* b08 = "bullet/plain_bullet_08.png";
    const char* b09 = "bullet/plain_bullet_09.png";
    // The table below holds numbers derived from these two heights: 26 and 18.384782 (26 times sin
    // 45 degrees) for kind 7, and 16 (half of 32) for kind 10. If a picture changes size, the test
    // stops here instead of failing on puzzling offsets.
    ASSERT_FLOAT_EQ(imageSize(b08).height, 26);
    ASSERT_FLOAT_EQ(imageSize(b03).height, 32);

    // One aircraft of kind 1 fires every pattern, since the skill takes its kind as a separate
    // argument. No frame runs in this test, so the plane needs no retain.
    EnemyFighter* plane = shooter(EnemyFighter::create(1, 4, true, nullptr, true));
    ASSERT_NE(plane, nullptr);
    const float h = plane->getContentSize().height;
    struct Case {
        int kind;
        int variant;
        bool leftward;
        std::vector<Expect> bullets;
    };
    // Kinds 0, 6, 13 and -1 must still give a skill, only with an empty list. In kind 10's second
    // variant the offset -h / 2 - 16 is half the aircraft plus half the 32-point bullet, which
    // starts the bullets just below the aircraft.
    const std::vector<Case> cases = {
        {0, 1, false, {}},
        {1, 1, false, {diagonal(b09, false)}},
        {1, 2, true, {diagonal(b09, true)}},
        {2, 1, false, {diagonal(b09, false, -25), diagonal(b09, false), diagonal(b09, false, 25)}},
        {3, 1, false, {{b03, 0, -10, 0, engine::Vec2(), 10, BULLET_ENEMY}}},
        {4, 1, true, {diagonal(b01, true)}},
        {5, 1, true, {diagonal(b02, true, -25), diagonal(b02, true), diagonal(b02, true, 25)}},
        {6, 1, false, {}},
        // The second bullet trails one bullet length (26) behind along the diagonal.
        {7, 1, false, {diagonal(b08, false), diagonal(b08, false, 18.384782f, -26)}},
        {7, 1, true, {diagonal(b08, true), diagonal(b08, true, -18.384782f, -26)}},
        {8, 1, false, {fan(b02, 20), fan(b02, 10), fan(b02, 0), fan(b02, -10), fan(b02, -20)}},
        {9, 1, false, {{b04, 0, -3, 0, engine::Vec2(), 10, BULLET_ENEMY}}},
        {10, 1, false, {fan(b08, 20), fan(b08, 10), fan(b08, 0), fan(b08, -10), fan(b08, -20)}},
        {10,
         2,
         false,
         {{b03, 0, -3, 0, engine::Vec2(-40, -h / 2 - 16), 50, BULLET_ENEMY},
          {b03, 0, -3, 0, engine::Vec2(0, -h / 2 - 16), 50, BULLET_ENEMY}}},
        {11, 1, false, {bolt(0)}},
        {12, 2, false, {bolt(0)}},
        {13, 1, false, {}},
        {-1, 1, false, {}},
    };
    for (const Case& c : cases) {
        // The bullets are built inside create, so the flip has to be set first. It is set for
        // every case because the plane is shared and would otherwise keep the previous direction.
        plane->setFlipX(c.leftward);
        EnemyBulletSkill* skill = EnemyBulletSkill::create(plane, c.kind, 1, c.variant);
        expectBullets(skill->getBullets(), c.bullets,
                      "kind " + std::to_string(c.kind) + " variant " + std::to_string(c.variant));
    }
    // Without a shooter the skill itself still exists and its list is empty, so callers can read
    // getBullets() without a check.
    EXPECT_EQ(EnemyBulletSkill::create(nullptr, 1, 1, 1)->getBullets()->size(), 0u);
}

// Expected lists are computed per boss rather than tabled, because many start points depend on the
// size of the boss and of the bullet picture.
TEST_F(EnemyBulletSkillTest, EveryBossPatternBuildsItsBullets) {
    const char* b03 = "bullet/plain_bullet_03.png";
    const char* b04 = "bullet/plain_bullet_04.png";
    const char* b05 = "bullet/plain_bullet_05.png";
    const char* b06 = "bullet/plain_bullet_06.png";
    const char* b08 = "bullet/plain_bullet_08.png";
    const char* b09 = "bullet/plain_bullet_09.png";
    const float bh03 = imageSize(b03).height;
    const float bh04 = imageSize(b04).height;
    const float bh08 = imageSize(b08).height;
    // Measured from boss01_bullet.png, which boss 6 fires in its second variant, and not from the
    // picture called b06.
    const float bw06 = imageSize("bullet/boss01_bullet.png").width;

    for (int kind = 1; kind <= 7; ++kind) {
        // Bosses 1, 3, 4 and 5 have the same pattern for both variants; only 2, 6 and 7 look at
        // the variant below.
        for (int variant = 1; variant <= 2; ++variant) {
            EnemyFighter* boss = shooter(EnemyFighter::createBoss(kind, 1, nullptr));
            ASSERT_NE(boss, nullptr);
            const float w = boss->getContentSize().width;
            const float h = boss->getContentSize().height;
            std::vector<Expect> bullets;
            switch (kind) {
                case 1:
                    for (float dx : {-40.f, 40.f})
                        bullets.push_back(
                            {b04, 0, -3, 0, engine::Vec2(dx, -h / 2 - bh04 / 2), 10, BULLET_ENEMY});
                    break;
                case 2:
                    if (variant == 1) {
                        // Each angle gives two bullets in a row, ten in all. The second starts one
                        // bullet length further along the line of flight and keeps that lead, as
                        // both fly at the same speed: with a height of 26 and 20 degrees it is
                        // offset by (-8.89, -24.43).
                        for (float t : {20.f, 10.f, 0.f, -10.f, -20.f}) {
                            bullets.push_back(fan(b08, t));
                            bullets.push_back(
                                fan(b08, t,
                                    engine::Vec2(-bh08 * std::sin(t * kRad), -bh08 * std::cos(t * kRad))));
                        }
                    } else {
                        for (float dx : {-40.f, 0.f, 40.f})
                            bullets.push_back(
                                {b03, 0, -3, 0, engine::Vec2(dx, -h / 2 - bh03 / 2), 50, BULLET_ENEMY});
                    }
                    break;
                case 3:
                    bullets = {bolt(-150), bolt(150)};
                    break;
                case 4:
                    bullets = {bolt(-300), bolt(0), bolt(300)};
                    break;
                case 5: {
                    // Unlike in fan(), these angles are measured from the horizontal pointing
                    // left: 30 gives a speed of (-3.464, -2), and 120, being past 90, flies right
                    // with (2, -3.464). The pictures stay unrotated.
                    const float angles[9] = {30, 40, 60, 40, 70, 85, 70, 100, 120};
                    // Subtracted from the boss's position, so {50, 20} starts at (350, 380) and
                    // the negative x of {-30, 100} puts that bullet to the right, at (430, 300).
                    const engine::Vec2 starts[9] = {{50, 20}, {60, 30},   {70, 40},   {13, 70},  {18, 80},
                                                    {15, 90}, {-30, 100}, {-35, 110}, {-40, 120}};
                    for (int k = 0; k < 9; ++k) {
                        bullets.push_back({b06, -4 * std::cos(angles[k] * kRad),
                                           -4 * std::sin(angles[k] * kRad), 0,
                                           engine::Vec2(-starts[k].x, -starts[k].y), 10, BULLET_ENEMY});
                    }
                    break;
                }
                case 6:
                    if (variant == 1) {
                        // Eight bullets, 13 degrees apart, from 78 down to -13. The fan leans left
                        // and leaves from a point a quarter of the width left of centre, at the
                        // lower edge.
                        for (int n = 6; n >= -1; --n)
                            bullets.push_back(fan(b09, 13.f * n, engine::Vec2(-w / 4, -h / 2)));
                    } else {
                        // Two bullets at rest, the right one first, each half a picture away from
                        // the centre so that their inner edges meet there.
                        for (float side : {1.f, -1.f}) {
                            bullets.push_back({"bullet/boss01_bullet.png", 0, 0, 0,
                                               engine::Vec2(side * bw06 / 2, 0), 50, BULLET_ENEMY});
                        }
                    }
                    break;
                case 7:
                    if (variant == 1) {
                        // Eleven bullets, 18 degrees apart, cover the whole lower half circle: 90
                        // flies level to the left, -90 level to the right.
                        for (int n = 5; n >= -5; --n)
                            bullets.push_back(fan(b05, 18.f * n, engine::Vec2(-w / 4, -h / 2)));
                    } else {
                        // All seven start at rest on the boss itself; they spread only once frames
                        // run, which BossBombsSpreadIntoARowThenFall follows.
                        for (int i = 0; i < 7; ++i)
                            bullets.push_back(
                                {"bullet/bomb_bullet.png", 0, 0, 0, engine::Vec2(), 10, BULLET_ENEMY});
                    }
                    break;
                default:
                    break;
            }
            EnemyBulletSkill* skill = EnemyBulletSkill::createBossSkill(boss, kind, 1, variant);
            expectBullets(skill->getBullets(), bullets,
                          "boss " + std::to_string(kind) + " variant " + std::to_string(variant));
        }
    }
    EnemyFighter* boss = shooter(EnemyFighter::createBoss(1, 1, nullptr));
    // The boss is valid here and only the skill's kind lies outside 1 to 7; that gives an empty
    // list, not a null skill.
    EXPECT_EQ(EnemyBulletSkill::createBossSkill(boss, 0, 1, 1)->getBullets()->size(), 0u);
    EXPECT_EQ(EnemyBulletSkill::createBossSkill(boss, 8, 1, 1)->getBullets()->size(), 0u);
}

TEST_F(EnemyBulletSkillTest, BossBombsSpreadIntoARowThenFall) {
    engine::Scene* scene = runEmptyScene();
    EnemyFighter* boss = shooter(EnemyFighter::createBoss(7, 1, nullptr));
    EnemyBulletSkill* skill = EnemyBulletSkill::createBossSkill(boss, 7, 1, 2);
    ASSERT_EQ(skill->getBullets()->size(), 7u);
    skill->retain();  // past the frame's autorelease
    // The bombs move only while on a running scene. The skill's list keeps its order, so the index
    // still names a bomb's place in the row later.
    for (engine::Ref* item : *skill->getBullets()) scene->addChild(static_cast<GameBullet*>(item));
    // Twelve frames are 0.2 s, enough for the row to be complete: bomb i stands at 400 + (i - 3) *
    // 100, from 100 to 700, still at the boss's height.
    runFrames(12);
    for (size_t i = 0; i < 7; ++i) {
        auto* bomb = static_cast<GameBullet*>(skill->getBullets()->at(i));
        EXPECT_NEAR(bomb->getPositionX(), 100.f + 100.f * static_cast<float>(i), 1e-3) << "bomb " << i;
        EXPECT_NEAR(bomb->getPositionY(), 400, 1e-3) << "bomb " << i;
    }
    runFrames(2);
    auto* first = static_cast<GameBullet*>(skill->getBullets()->at(0));
    EXPECT_FLOAT_EQ(first->getSpeedY(), -8);
    EXPECT_LT(first->getPositionY(), 400);
    skill->release();
}

}  // namespace
