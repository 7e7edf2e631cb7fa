#pragma once
// The sending end of the combat message link. A combatant or bullet holds a non-owning
// receiver pointer (the battle sets it when it adopts the object) and sends numbered messages
// through it; with no receiver a send does nothing. Handed a battlefield, the object also
// keeps it as the fight it asks about the tank, the enemies and the effects; without one it
// fights alone (no target, no boss bar, no effects).

#include "base/Ref.h"
#include "base/RefArray.h"

class Battlefield;
class GameReceiver;

class GameSender {
public:
    // A plain receiver: messages only; the battlefield is left as it was.
    void setReceiver(GameReceiver* receiver) { m_pReceiver = receiver; }
    // The battle: it receives the messages and is the battlefield.
    void setReceiver(Battlefield* battlefield);
    // The battlefield alone, for a listener of the messages that is not the fight itself.
    void setBattlefield(Battlefield* battlefield) { m_pBattlefield = battlefield; }
    GameReceiver* getReceiver() const { return m_pReceiver; }
    Battlefield* getBattlefield() const { return m_pBattlefield; }

protected:
    // Codes 0, 3, 4: the payload is the address of a variable holding the object as Ref*.
    void sendObject(int code, engine::Ref* object);
    // Codes 1, 2: the payload is the list itself.
    void sendList(int code, engine::RefArray<engine::Ref>* objects);

    GameReceiver* m_pReceiver = nullptr;
    Battlefield* m_pBattlefield = nullptr;
};
