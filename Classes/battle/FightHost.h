#pragma once
// What the battle's pieces (the waves, the rampage) need from the fight that composes them,
// beyond the stage, the roster and the display they are handed: the tank, the level's strength
// and the fight's own steps. The battle implements it; a piece never knows the battle's class.

class PlaneFighter;

class FightHost {
public:
    virtual ~FightHost() = default;

    // The player's tank, or null before it is built.
    virtual PlaneFighter* getTank() const = 0;
    // The level's strength factor applied to enemies' hit points and attack.
    virtual int getMultiple() const = 0;
    // The frame step and the hits stop (the boss falls, or the sky is clear for its warning).
    virtual void stopFightSteps() = 0;
    // The boss comes in: the frame step, the tank's drive and the hits run again.
    virtual void resumeFightSteps() = 0;
    // The sky is clear and no boss can be fielded: the level is won at once.
    virtual void winWithoutBoss() = 0;

protected:
    FightHost() = default;
    FightHost(const FightHost&) = default;
    FightHost& operator=(const FightHost&) = default;
};
