/*
 * Turns a skill type, level and aim into a set of bullets that are placed, turned and given their
 * damage, then left in m_pBullets; nothing here adds them to a scene. changeSkillType is the
 * entry: it empties the list and picks one builder, which reads position and size from the
 * fighter. Angles are measured from straight up, clockwise, so sine gives x and cosine gives y.
 * Tank shells and the fan take their damage from the fighter, missiles from the player's profile.
 */
#include "combat/BulletSkill.h"

#include <cmath>

#include "base/Random.h"
#include "base/SteadyMath.h"
#include "base/StringUtils.h"
#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/GameBullet.h"
#include "combat/GameFighter.h"
#include "data/GameDataManager.h"

namespace {
constexpr float kSideSpread = 0.349066f;  // 20 degrees either side of the aim
// Distance from the fighter's position to the points where the aimed shells start.
constexpr float kRingRadius = 60.f;
constexpr float kShellSpeed = 20.f;
constexpr float kFanSpeed = 15.f;
constexpr float kMissileHomingSpeed = 10.f;
}  // namespace

BulletSkill* BulletSkill::create(GameFighter* fighter, int skillType, int level, Battlefield* battlefield) {
    // No bullets exist until changeSkillType is called. The object is autoreleased, so a caller
    // that keeps it must retain it.
    BulletSkill* skill = new BulletSkill();
    skill->m_pFighter = fighter;
    skill->m_pBattlefield = battlefield;
    skill->m_nSkillType = skillType;
    skill->m_nLevel = level;
    skill->autorelease();
    return skill;
}

void BulletSkill::changeSkillType(int skillType, int level, float angle) {
    // Cleared before any check, so a missing fighter or an unknown type leaves an empty list
    // rather than the previous volley.
    m_pBullets.clear();
    if (!m_pFighter) return;
    switch (skillType) {
        case SKILL_TANK_ONE:
        case SKILL_TANK_TWO:
        case SKILL_TANK_THREE:
            buildShells(skillType, level, angle);
            break;
        case SKILL_MISSILE:
            buildMissiles(angle);
            break;
        case SKILL_TRUDGE:
            buildTrudgeFan();
            break;
        default:
            break;
    }
}

void BulletSkill::addShell(const char* image, float t, float offsetX, float offsetY) {
    // The speed is 20 whatever the angle: t = 0 gives (0, 20), straight up.
    GameBullet* shell = GameBullet::create(image, kShellSpeed * engine::SteadyMath::sin(t),
                                           kShellSpeed * engine::SteadyMath::cos(t), 0);
    if (!shell) return;
    // t is in radians and setRotation takes degrees, hence the division.
    shell->setRotation(t / kDegreesToRadians);
    shell->setBulletType(BULLET_TANK_SHELL);
    shell->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    shell->setPosition(m_pFighter->getPosition() + engine::Vec2(offsetX, offsetY));
    shell->setAttact(m_pFighter->getAttact());
    m_pBullets.pushBack(shell);
}

void BulletSkill::buildShells(int kind, int level, float a) {
    // A level outside 1 to 4 yields no shells at all.
    if (level < 1 || level > 4) return;
    // Level 4 reuses the level 3 picture, so its file name also ends in _03.
    const int picture = level < 3 ? level : 3;
    const std::string image = engine::StringUtils::format("bullet/tank_bullet%d_%02d.png", kind, picture);
    const char* path = image.c_str();
    const float a2 = a - kSideSpread;
    const float a3 = a + kSideSpread;
    const float ringX = kRingRadius * engine::SteadyMath::sin(a);
    const float ringY = kRingRadius * engine::SteadyMath::cos(a);
    // Flight direction and place on the ring are separate, so shells of one side group start apart
    // yet fly parallel.
    auto onRing = [this, path](float flight, float at) {
        addShell(path, flight, kRingRadius * engine::SteadyMath::sin(at),
                 kRingRadius * engine::SteadyMath::cos(at));
    };
    switch (level) {
        case 1:
            // The 8 is added along x whatever the aim, so the pair is level on screen, not square
            // to the flight.
            addShell(path, a, ringX - 8, ringY);
            addShell(path, a, ringX + 8, ringY);
            break;
        case 2:
            onRing(a2, a2);
            addShell(path, a, ringX - 8, ringY);
            addShell(path, a, ringX + 8, ringY);
            onRing(a3, a3);
            break;
        case 3:
            // 0.122173 is 7 degrees: each side pair starts 14 degrees apart on the ring. With
            // three in the middle, level 3 fires 7 shells.
            onRing(a2, a2 - 0.122173f);
            onRing(a2, a2 + 0.122173f);
            addShell(path, a, ringX - 16, ringY);
            onRing(a, a);
            addShell(path, a, ringX + 16, ringY);
            onRing(a3, a3 - 0.122173f);
            onRing(a3, a3 + 0.122173f);
            break;
        case 4:
            onRing(a2, a2 - 0.261799f);
            onRing(a2, a2);
            onRing(a2, a2 + 0.261799f);
            onRing(a3, a3 - 0.261799f);
            onRing(a3, a3);
            onRing(a3, a3 + 0.261799f);
            // k runs -32, -16, 0, 16, 32: five forward shells, which with three on each side make
            // 11.
            for (int k = -32; k <= 32; k += 16) addShell(path, a, ringX + k, ringY);
            break;
        default:
            break;
    }
}

void BulletSkill::buildMissiles(float) {
    engine::Node* target = nullptr;
    // Drawn once, so both missiles share a target; with no battlefield or no enemies it stays null
    // and the missiles are still created.
    if (m_pBattlefield) target = m_pBattlefield->pickRandomEnemy();

    GameDataManager* profile = GameDataManager::shareInstance();
    const std::string image =
        engine::StringUtils::format("bullet/daodan%02d.png", profile->getIntensifyValueFromEquipId(5));
    const int attack = profile->getDaoDanAttact();
    const engine::Vec2 at = m_pFighter->getPosition();
    // Angle and offset share their sign, so the left missile starts 40 to the left at -20 degrees
    // and the right one mirrors it.
    const struct {
        float degrees;
        float dx;
    } pair[2] = {{-20.f, -40.f}, {20.f, 40.f}};
    for (const auto& side : pair) {
        GameBullet* missile =
            GameBullet::createMoveTargetBullet(image.c_str(), kMissileHomingSpeed, target, side.degrees);
        if (!missile) continue;
        missile->setPosition(at + engine::Vec2(side.dx, 10));
        missile->setBulletType(BULLET_TANK_MISSILE);
        missile->setAttact(attack);
        m_pBullets.pushBack(missile);
    }
}

void BulletSkill::buildTrudgeFan() {
    const std::string image = engine::StringUtils::format(
        "bullet/tank_bullet%d_%02d.png", GameDataManager::shareInstance()->getCurrentFightTank(), 3);
    const engine::Size size = m_pFighter->getContentSize();
    const engine::Vec2 start = m_pFighter->getPosition() + engine::Vec2(-size.width / 4, -size.height / 2);
    // 31 shells in 6 degree steps cover the upper half circle: i = -15 is -90 degrees, flying left
    // at (-15, 0), and i = 0 flies straight up.
    for (int i = -15; i <= 15; ++i) {
        const float degrees = 6.f * i;
        const float t = degrees * kDegreesToRadians;
        GameBullet* shell = GameBullet::create(image.c_str(), kFanSpeed * engine::SteadyMath::sin(t),
                                               kFanSpeed * engine::SteadyMath::cos(t), 0);
        if (!shell) continue;
        shell->setRotation(degrees);
        shell->setPosition(start);
        shell->setBulletType(BULLET_TANK_SHELL);
        shell->setAttact(m_pFighter->getAttact());
        m_pBullets.pushBack(shell);
    }
}
