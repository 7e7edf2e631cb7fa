#pragma once
// What combatants and bullets need from the fight they take part in, beyond the message link:
// where the tank is, which enemies are in the fight, the boss bar and the hit effects. The
// battle implements it and hands itself over when it adopts an object (GameSender), so
// nothing in combat/ reaches for the live battle or knows the battle's class. Each answer of the
// base is that of an empty field (no tank, no enemies, nothing on it, nothing to show), what an
// object meets with no fight around it; the battle overrides every one.

#include "combat/GameReceiver.h"

namespace engine {
class Node;
}
class PlaneFighter;

class Battlefield : public GameReceiver {
public:
    // The player's tank, or null before it is built.
    virtual PlaneFighter* getTank() const { return nullptr; }
    // Whether node is in the fight's enemy list now; node is compared, never read.
    virtual bool hasEnemy(const engine::Node* /*node*/) const { return false; }
    // Whether node is still on the battlefield; node is compared, never read.
    virtual bool hasChild(const engine::Node* /*node*/) const { return false; }
    // A uniformly drawn member of the enemy list, or null (drawing nothing) when it is empty.
    virtual engine::Node* pickRandomEnemy() { return nullptr; }
    // The boss's hit points changed (or may have): the boss bar follows.
    virtual void refreshBossHpProgress() {}
    // The small explosion where something hit the tank (or reached the ground).
    virtual void tankHittedEffect(engine::Node* /*node*/) {}
};
