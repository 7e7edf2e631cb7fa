#pragma once
// What a dialog over the fight needs from it: to hold the fight under the dialog and to let it
// go on. The live battle registers itself from its set-up until it is destroyed (current()); a
// dialog with no fight under it finds none. The base holds and lets go nothing; the battle
// overrides both.

#include "base/CurrentInstance.h"

class FightFreeze : public engine::CurrentInstance<FightFreeze> {
public:
    virtual ~FightFreeze() = default;

    // The fight's steps and actions stop where they are.
    virtual void pauseAllChildrenActionAndSchedule() {}
    // They go on from there.
    virtual void resumeAllChildrenActionAndSchedule() {}

protected:
    FightFreeze() = default;
};
