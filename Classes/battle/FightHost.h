#pragma once
// What the battle's pieces (the waves, the rampage, the damage) need from the fight that
// composes them, beyond the stage, the roster, the display and the sibling pieces they are
// handed: the tank, the level's strength, the fight's own steps and its ends. The battle
// implements it; a piece never knows the battle's class. The base answers as a fight that has
// not begun (no tank, strength 1, no HP, nothing to stop, start or end); the battle overrides
// every answer.

class PlaneFighter;

class FightHost {
public:
    virtual ~FightHost() = default;

    // The player's tank, or null before it is built.
    virtual PlaneFighter* getTank() const { return nullptr; }
    // The level's strength factor applied to enemies' hit points and attack.
    virtual int getMultiple() const { return 1; }
    // The tank's full hit points.
    virtual int getMaxHp() const { return 0; }
    // The frame step and the hits stop (the boss falls, or the sky is clear for its warning).
    virtual void stopFightSteps() {}
    // The boss comes in: the frame step, the tank's drive and the hits run again.
    virtual void resumeFightSteps() {}
    // The boss is down: the level's progress moves on and the fight's steps stop.
    virtual void bossDown() {}
    // The victory: the gold is credited, the victory dialog and the card reward open.
    virtual void win() {}
    // The sky is clear and no boss can be fielded: the level is won at once.
    virtual void winWithoutBoss() {}
    // The tank has no HP left: the fight freezes under the defeat dialog.
    virtual void lose() {}

protected:
    FightHost() = default;
    FightHost(const FightHost&) = default;
    FightHost& operator=(const FightHost&) = default;
};
