/*
 * Turns a shooter, its kind and a variant into a list of placed bullets that carry their attack
 * value. Both factories store the shooter and variant first, then run one of the two switches,
 * which empty the list and choose a pattern. A pattern asks a maker for a bullet with velocity and
 * rotation, then passes it to add, which supplies position and attack. Plain bullets are flown by
 * GameBullet's update, which keeps a velocity only above 2 points per frame, so the speeds here
 * must stay above that. Lightning, boss missiles and bombs come from GameBullet factories with
 * their own motion.
 */
#include "combat/EnemyBulletSkill.h"

#include <cmath>
#include <initializer_list>

#include "actions/Actions.h"
#include "base/SteadyMath.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"

namespace {
constexpr float kDiagonalSpeed = 5.f;
constexpr float kFanSpeed = 5.f;
constexpr float kSpreadSpeed = 4.f;
// GameBullet's update keeps a velocity only while its square is above 4; here it is 9. At -2 an
// unrotated shell would be reset to fly straight up at 2 points per frame.
constexpr float kSlowShellSpeed = -3.f;
// The heavy volleys and the boss missiles hit five times harder than the shooter's attack.
constexpr int kHeavyAttackTimes = 5;
constexpr float kSin45 = 0.707107f;  // sin 45 degrees

const char* const kBullet01 = "bullet/plain_bullet_01.png";
const char* const kBullet02 = "bullet/plain_bullet_02.png";
const char* const kBullet03 = "bullet/plain_bullet_03.png";
const char* const kBullet04 = "bullet/plain_bullet_04.png";
const char* const kBullet05 = "bullet/plain_bullet_05.png";
const char* const kBullet06 = "bullet/plain_bullet_06.png";
const char* const kBullet08 = "bullet/plain_bullet_08.png";
const char* const kBullet09 = "bullet/plain_bullet_09.png";

const int kFiveFan[] = {20, 10, 0, -10, -20};
}  // namespace

// The variant must be stored before the build, because changeSkillType reads it. The result is
// autoreleased, so a caller that keeps it longer has to retain it.
EnemyBulletSkill* EnemyBulletSkill::create(EnemyFighter* fighter, int enemyType, int level, int variant) {
    EnemyBulletSkill* skill = new EnemyBulletSkill();
    skill->m_pFighter = fighter;
    skill->m_nVariant = variant;
    skill->autorelease();
    skill->changeSkillType(enemyType, level);
    return skill;
}

EnemyBulletSkill* EnemyBulletSkill::createBossSkill(EnemyFighter* fighter, int bossType, int level,
                                                    int variant) {
    EnemyBulletSkill* skill = new EnemyBulletSkill();
    skill->m_pFighter = fighter;
    skill->m_nVariant = variant;
    skill->autorelease();
    skill->changeBossSkill(bossType, level);
    return skill;
}

// Position and attack are read from the shooter at this moment; a later change to either does not
// reach a plain bullet. An attack of 10 with attackTimes 5 gives 50. The null test lets callers
// pass a maker's result straight in.
void EnemyBulletSkill::add(GameBullet* bullet, const engine::Vec2& offset, int attackTimes) {
    if (!bullet) return;
    bullet->setPosition(m_pFighter->getPosition() + offset);
    bullet->setAttact(m_pFighter->getAttact() * attackTimes);
    m_pBullets.pushBack(bullet);
}

GameBullet* EnemyBulletSkill::makeStraight(const char* image, float speedX, float speedY) {
    return GameBullet::create(image, speedX, speedY, 0);
}

// Facing left gives velocity (-5, -5) with a 45 degree clockwise turn, facing right (5, -5) with
// the opposite turn. The speed along the path is therefore about 7.07, not 5.
GameBullet* EnemyBulletSkill::makeDiagonal(const char* image) {
    const bool leftward = m_pFighter->isFlipX();
    GameBullet* bullet = makeStraight(image, leftward ? -kDiagonalSpeed : kDiagonalSpeed, -kDiagonalSpeed);
    if (bullet) bullet->setRotation(leftward ? 45.f : -45.f);
    return bullet;
}

// At 20 degrees the velocity is about (-1.71, -4.70), down and to the left. The same number serves
// as rotation because a clockwise turn swings a downward direction to the left.
GameBullet* EnemyBulletSkill::makeFan(const char* image, float degrees) {
    const float t = degrees * kDegreesToRadians;
    GameBullet* bullet =
        makeStraight(image, -kFanSpeed * engine::SteadyMath::sin(t), -kFanSpeed * engine::SteadyMath::cos(t));
    if (bullet) bullet->setRotation(degrees);
    return bullet;
}

void EnemyBulletSkill::addFan(const char* image, const int* degrees, int count, const engine::Vec2& offset) {
    for (int i = 0; i < count; ++i) add(makeFan(image, static_cast<float>(degrees[i])), offset);
}

// The offset is needed twice: the bolt keeps it to place itself beside its owner on every follow
// step, and add uses it for the position before the first such step.
void EnemyBulletSkill::addLightning(float offsetX) {
    GameBullet* bolt = GameBullet::createEffectSkill("light", m_pFighter, offsetX);
    if (!bolt) return;
    bolt->setBulletType(BULLET_LIGHTNING);
    add(bolt, engine::Vec2(offsetX, 0));
}

// The list is cleared before the shooter is tested, so a build without a shooter cannot leave the
// previous shot behind. That test also protects add and makeDiagonal, which use m_pFighter
// unchecked.
void EnemyBulletSkill::changeSkillType(int enemyType, int level) {
    m_pBullets.clear();
    m_nEnemyType = enemyType;
    m_nLevel = level;
    if (!m_pFighter) return;
    const engine::Size size = m_pFighter->getContentSize();
    switch (enemyType) {
        case 1:
            add(makeDiagonal(kBullet09), engine::Vec2());
            break;
        case 2:
        case 5: {
            const char* image = enemyType == 2 ? kBullet09 : kBullet02;
            for (float dx : {-25.f, 0.f, 25.f}) add(makeDiagonal(image), engine::Vec2(dx, 0));
            break;
        }
        case 3:
            add(makeStraight(kBullet03, 0, -10), engine::Vec2());
            break;
        case 4:
            add(makeDiagonal(kBullet01), engine::Vec2());
            break;
        case 7: {
            add(makeDiagonal(kBullet08), engine::Vec2());
            GameBullet* second = makeDiagonal(kBullet08);
            // Tested here because the height is read before add could skip a null. The first
            // bullet is already listed and still flies.
            if (!second) break;
            // One bullet length behind the first along the 45-degree line.
            const float bh = second->getContentSize().height;
            const float dx = kSin45 * bh;
            add(second, engine::Vec2(m_pFighter->isFlipX() ? -dx : dx, -bh));
            break;
        }
        case 8:
            addFan(kBullet02, kFiveFan, 5, engine::Vec2());
            break;
        case 9:
            add(makeStraight(kBullet04, 0, kSlowShellSpeed), engine::Vec2());
            break;
        case 10:
            if (m_nVariant == 1) {
                addFan(kBullet08, kFiveFan, 5, engine::Vec2());
            } else {
                for (float dx : {-40.f, 0.f}) {
                    GameBullet* shell = makeStraight(kBullet03, 0, kSlowShellSpeed);
                    if (!shell) continue;
                    const float bh = shell->getContentSize().height;
                    // Half of each height makes the shell's top edge meet the aircraft's lower
                    // edge: heights of 100 and 20 give an offset of -60.
                    add(shell, engine::Vec2(dx, -size.height / 2 - bh / 2), kHeavyAttackTimes);
                }
            }
            break;
        case 11:
        case 12:
            addLightning(0);
            break;
        default:
            // 0, the suicide plane, and 6 carry no guns; unknown kinds fire nothing.
            break;
    }
}

void EnemyBulletSkill::changeBossSkill(int bossType, int level) {
    m_pBullets.clear();
    m_nBossType = bossType;
    m_nLevel = level;
    if (!m_pFighter) return;
    const engine::Size size = m_pFighter->getContentSize();
    const engine::Vec2 origin = m_pFighter->getPosition();
    // A row of slow shells hanging below the shooter's belly.
    auto shellRow = [this, &size](const char* image, std::initializer_list<float> xs, int attackTimes) {
        for (float dx : xs) {
            GameBullet* shell = makeStraight(image, 0, kSlowShellSpeed);
            if (!shell) continue;
            const float bh = shell->getContentSize().height;
            add(shell, engine::Vec2(dx, -size.height / 2 - bh / 2), attackTimes);
        }
    };
    switch (bossType) {
        case BOSS_SUPER_ONE:
            shellRow(kBullet04, {-40.f, 40.f}, 1);
            break;
        case BOSS_SUPER_TWO:
            if (m_nVariant == 1) {
                for (int degrees : kFiveFan) {
                    add(makeFan(kBullet08, static_cast<float>(degrees)), engine::Vec2());
                    // The partner starts one bullet length further along the same direction with
                    // the same velocity, so the gap stays constant. At 20 degrees and a length of
                    // 30 its offset is about (-10.3, -28.2).
                    GameBullet* second = makeFan(kBullet08, static_cast<float>(degrees));
                    if (!second) continue;
                    const float t = static_cast<float>(degrees) * kDegreesToRadians;
                    const float bh = second->getContentSize().height;
                    add(second,
                        engine::Vec2(-bh * engine::SteadyMath::sin(t), -bh * engine::SteadyMath::cos(t)));
                }
            } else {
                shellRow(kBullet03, {-40.f, 0.f, 40.f}, kHeavyAttackTimes);
            }
            break;
        case BOSS_SUPER_THREE:
            addLightning(-150);
            addLightning(150);
            break;
        case BOSS_SUPER_FOUR:
            addLightning(-300);
            addLightning(0);
            addLightning(300);
            break;
        case BOSS_ONE: {
            static const float angles[9] = {30, 40, 60, 40, 70, 85, 70, 100, 120};
            static const engine::Vec2 starts[9] = {{50, 20}, {60, 30},   {70, 40},   {13, 70},  {18, 80},
                                                   {15, 90}, {-30, 100}, {-35, 110}, {-40, 120}};
            // These angles are measured from straight left towards down, unlike makeFan's: 30
            // gives about (-3.46, -2) and 120 gives (2, -3.46), down and to the right. The starts
            // are subtracted, so {50, 20} means 50 left of and 20 below the boss. The pictures are
            // not rotated.
            for (int k = 0; k < 9; ++k) {
                const float a = angles[k] * kDegreesToRadians;
                add(makeStraight(kBullet06, -kSpreadSpeed * engine::SteadyMath::cos(a),
                                 -kSpreadSpeed * engine::SteadyMath::sin(a)),
                    engine::Vec2() - starts[k]);
            }
            break;
        }
        case BOSS_TWO:
            if (m_nVariant == 1) {
                // Eight shots from 78 to -13 degrees in steps of 13, so the fan leans mostly to
                // the left.
                for (int n = 6; n >= -1; --n) {
                    add(makeFan(kBullet09, 13.f * n), engine::Vec2(-size.width / 4, -size.height / 2));
                }
            } else {
                for (float side : {1.f, -1.f}) {
                    GameBullet* missile = GameBullet::createBossOne();
                    if (!missile) continue;
                    // Half a missile width to each side sets the pair edge to edge: a width of 60
                    // gives 30 and -30.
                    add(missile, engine::Vec2(side * missile->getContentSize().width / 2, 0),
                        kHeavyAttackTimes);
                }
            }
            break;
        case BOSS_THREE:
            if (m_nVariant == 1) {
                // Eleven shots from 90 to -90 degrees, the outer two flying practically level to
                // the left and right.
                for (int n = 5; n >= -5; --n) {
                    add(makeFan(kBullet05, 18.f * n), engine::Vec2(-size.width / 4, -size.height / 2));
                }
            } else {
                for (int i = 0; i < 7; ++i) {
                    GameBullet* bomb = GameBullet::createBoss3Bullet();
                    if (!bomb) continue;
                    add(bomb, engine::Vec2());
                    // Spread into a row 100 apart centred on the boss, then let go.
                    bomb->runAction(engine::Sequence::create(
                        engine::MoveTo::create(0.2f, origin + engine::Vec2(100.f * i - 300, 0)),
                        engine::CallFunc::create([bomb] { bomb->Boss3BulletCallfun(); }), nullptr));
                }
            }
            break;
        default:
            break;
    }
}
