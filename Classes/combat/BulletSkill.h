#pragma once
// Builds the bullets of one shot of the player's tank: the shell volley of a tank kind and
// weapon level, the homing missile pair, or the rampage fan. It only creates and places the
// bullets (in a retained list, refilled by every build); they move by themselves once adopted.
// The fighter is not retained: the builder is used and dropped within the fighter's shot.

#include "base/Ref.h"
#include "base/RefArray.h"

class Battlefield;
class GameFighter;

class BulletSkill : public engine::Ref {
public:
    // Missiles pick their target among battlefield's enemies; with none they fly without one.
    static BulletSkill* create(GameFighter* fighter, int skillType, int level,
                               Battlefield* battlefield = nullptr);

    // Empties the list and fills it with one pattern; angle in radians from straight up,
    // clockwise. Kinds outside 1 to 5 and shell levels outside 1 to 4 leave it empty.
    void changeSkillType(int skillType, int level, float angle);

    engine::RefArray<engine::Ref>* getBullets() { return &m_pBullets; }
    int getLevel() const { return m_nLevel; }
    int getSkillType() const { return m_nSkillType; }

private:
    BulletSkill() = default;

    void buildShells(int kind, int level, float angle);
    void buildMissiles(float angle);
    void buildTrudgeFan();
    // One shell of a volley: flight angle t, start offset from the fighter.
    void addShell(const char* image, float t, float offsetX, float offsetY);

    GameFighter* m_pFighter = nullptr;
    Battlefield* m_pBattlefield = nullptr;
    int m_nLevel = 1;
    int m_nSkillType = 0;
    engine::RefArray<engine::Ref> m_pBullets;
};
