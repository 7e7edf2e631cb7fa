#pragma once
// Builds the bullets of one shot of an enemy aircraft (by its kind) or of a boss (by its boss
// kind) into a retained list, refilled by every build; the shooter hands the list to the battle.
// A kind with no pattern, or a missing shooter, leaves the list empty. Bullets are only made and
// placed here; they move by themselves once adopted. The shooter is not retained: the builder is
// used and dropped within the shooter's shot.

#include "base/Geometry.h"
#include "base/Ref.h"
#include "base/RefArray.h"

class EnemyFighter;
class GameBullet;

class EnemyBulletSkill : public engine::Ref {
public:
    // Variant 1 or 2 picks between the two patterns of the kinds that have two.
    static EnemyBulletSkill* create(EnemyFighter* fighter, int enemyType, int level, int variant);
    static EnemyBulletSkill* createBossSkill(EnemyFighter* fighter, int bossType, int level, int variant);

    // Each empties the list and fills it with one pattern.
    void changeSkillType(int enemyType, int level);
    void changeBossSkill(int bossType, int level);

    engine::RefArray<engine::Ref>* getBullets() { return &m_pBullets; }
    int getLevel() const { return m_nLevel; }
    int getEnemyType() const { return m_nEnemyType; }
    int getBossType() const { return m_nBossType; }
    int getVariant() const { return m_nVariant; }

private:
    EnemyBulletSkill() = default;

    // Places a made bullet at the shooter's position plus offset and lists it; attack is the
    // shooter's times attackTimes. A bullet that could not be made is skipped.
    void add(GameBullet* bullet, const engine::Vec2& offset, int attackTimes = 1);
    GameBullet* makeStraight(const char* image, float speedX, float speedY);
    // Down and forward at 45 degrees, forward being the way the shooter faces.
    GameBullet* makeDiagonal(const char* image);
    // Downward fan direction: 0 is straight down, positive degrees lean left.
    GameBullet* makeFan(const char* image, float degrees);
    void addLightning(float offsetX);
    void addFan(const char* image, const int* degrees, int count, const engine::Vec2& offset);

    EnemyFighter* m_pFighter = nullptr;
    int m_nLevel = 1;
    int m_nEnemyType = 0;
    int m_nBossType = 0;
    int m_nVariant = 1;
    engine::RefArray<engine::Ref> m_pBullets;
};
