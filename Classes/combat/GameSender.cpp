/*
 * Stores the receiver and passes messages to it as direct calls, so a send returns only after the
 * receiver has handled it.
 */
#include "combat/GameSender.h"

#include "combat/Battlefield.h"
#include "combat/CombatCodes.h"
#include "combat/GameReceiver.h"

void GameSender::setReceiver(Battlefield* battlefield) {
    m_pReceiver = battlefield;
    m_pBattlefield = battlefield;
}

void GameSender::sendObject(int code, engine::Ref* object) {
    if (!m_pReceiver) return;
    // The receiver gets the address of this local, so it must not keep that pointer after
    // onReceive returns.
    engine::Ref* held = object;
    m_pReceiver->onReceive(code, &held, kMessageSize);
}

void GameSender::sendList(int code, engine::RefArray<engine::Ref>* objects) {
    if (!m_pReceiver) return;
    m_pReceiver->onReceive(code, objects, kMessageSize);
}
