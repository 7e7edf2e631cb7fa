#pragma once
// The battle: one level's fight. It owns the tank, the bullets and (later) the enemies through
// its node tree, keeps them in retained lists for the fight, and is the one receiver of the
// combat messages. The live battle is published through shareInstance() from initLayer until
// it is destroyed, so objects without a reference can reach it.

#include "app/GameLayer.h"
#include "combat/GameReceiver.h"

class GameFightLayer : public GameLayer, public GameReceiver {
public:
    GameFightLayer();
    ~GameFightLayer() override;

    // The live battle, or null.
    static GameFightLayer* shareInstance();

    void onReceive(int code, void* payload, int size) override;

    // Opens the pause menu unless a modal dialog (tag 102) is already up.
    void stopGameCallfun();

    const char* className() const override { return "GameFightLayer"; }

private:
    static GameFightLayer* m_pInstance;
};
