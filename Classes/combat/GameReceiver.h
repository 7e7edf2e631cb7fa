#pragma once
// The receiving end of the combat message link: the battle implements it, combatants and
// bullets call it synchronously on the UI thread. Codes are in combat/CombatCodes.h.

class GameReceiver {
public:
    virtual ~GameReceiver() = default;
    virtual void onReceive(int code, void* payload, int size) = 0;
};
