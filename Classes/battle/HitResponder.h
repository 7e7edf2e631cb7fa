#pragma once
// What the collision passes need from the fight beyond its roster: the tank, whether it can be
// hurt now, and what follows from a hit (the tank's reaction and HP, a death, a pickup's buff, a
// kill for the combo). BattleDamage implements it; the passes decide only who meets whom. The
// base answers as a fight with no tank in which nothing follows from a hit; the implementation
// overrides every answer.

namespace engine {
class Node;
}
class EnemyFighter;
class PlaneFighter;

class HitResponder {
public:
    virtual ~HitResponder() = default;

    // The player's tank, or null before it is built.
    virtual PlaneFighter* getTank() const { return nullptr; }
    // The tank blinks after a hit and nothing hurts it.
    virtual bool isInvincible() const { return false; }
    // The small explosion where something hit the tank (or reached the ground).
    virtual void tankHittedEffect(engine::Node* /*node*/) {}
    // The tank was hit: the combo ends, the tank blinks, the screen shakes.
    virtual void tankHitCallFun() {}
    // Changes the tank's HP by delta.
    virtual void updateTankHp(int /*delta*/) {}
    // The tank drove over a pickup of that kind.
    virtual void tankGetBuff(int /*kind*/) {}
    // An enemy with no HP left dies.
    virtual void enemyDieCallFun(EnemyFighter* /*enemy*/) {}
    // A kill counts for the combo.
    virtual void countComboKill() {}

protected:
    HitResponder() = default;
    HitResponder(const HitResponder&) = default;
    HitResponder& operator=(const HitResponder&) = default;
};
