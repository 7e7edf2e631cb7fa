#pragma once
// What the collision passes need from the fight beyond its roster: the tank, whether it can be
// hurt now, and what follows from a hit (the tank's reaction and HP, a death, a pickup's buff, a
// kill for the combo). The battle implements it; the passes decide only who meets whom.

namespace engine {
class Node;
}
class EnemyFighter;
class PlaneFighter;

class HitResponder {
public:
    virtual ~HitResponder() = default;

    // The player's tank, or null before it is built.
    virtual PlaneFighter* getTank() const = 0;
    // The tank blinks after a hit and nothing hurts it.
    virtual bool isInvincible() const = 0;
    // The small explosion where something hit the tank (or reached the ground).
    virtual void tankHittedEffect(engine::Node* node) = 0;
    // The tank was hit: the combo ends, the tank blinks, the screen shakes.
    virtual void tankHitCallFun() = 0;
    // Changes the tank's HP by delta.
    virtual void updateTankHp(int delta) = 0;
    // The tank drove over a pickup of that kind.
    virtual void tankGetBuff(int kind) = 0;
    // An enemy with no HP left dies.
    virtual void enemyDieCallFun(EnemyFighter* enemy) = 0;
    // A kill counts for the combo.
    virtual void countComboKill() = 0;

protected:
    HitResponder() = default;
    HitResponder(const HitResponder&) = default;
    HitResponder& operator=(const HitResponder&) = default;
};
