#include "battle/GameFightLayer.h"

GameFightLayer* GameFightLayer::m_pInstance = nullptr;

GameFightLayer::GameFightLayer() = default;

GameFightLayer::~GameFightLayer() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

GameFightLayer* GameFightLayer::shareInstance() { return m_pInstance; }

void GameFightLayer::onReceive(int, void*, int) {}

void GameFightLayer::stopGameCallfun() {}
