#pragma once
// The sending end of the combat message link. A combatant or bullet holds a non-owning
// receiver pointer (the battle sets it when it adopts the object) and sends numbered messages
// through it; with no receiver a send does nothing.

#include "base/Ref.h"
#include "base/RefArray.h"

class GameReceiver;

class GameSender {
public:
    void setReceiver(GameReceiver* receiver) { m_pReceiver = receiver; }
    GameReceiver* getReceiver() const { return m_pReceiver; }

protected:
    // Codes 0, 3, 4: the payload is the address of a variable holding the object as Ref*.
    void sendObject(int code, engine::Ref* object);
    // Codes 1, 2: the payload is the list itself.
    void sendList(int code, engine::RefArray<engine::Ref>* objects);

    GameReceiver* m_pReceiver = nullptr;
};
