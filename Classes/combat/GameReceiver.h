#pragma once
// The receiving end of the combat message link: the battle implements it, combatants and
// bullets call it synchronously on the UI thread. Codes are in combat/CombatCodes.h. The base
// receiver drops every message, as an object with no fight to hear it would.

class GameReceiver {
public:
    virtual ~GameReceiver() = default;
    virtual void onReceive(int /*code*/, void* /*payload*/, int /*size*/) {}
};
