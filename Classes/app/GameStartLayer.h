#pragma once
// The start screen: the title picture and the start button. A new player goes straight into
// the first-play level, every other player to the hangar. The back key does nothing here.

#include "scene/Layer.h"
#include "ui/UIButtonObject.h"

namespace engine {
class Scene;
}

class GameStartLayer : public engine::Layer {
public:
    static GameStartLayer* create();
    static engine::Scene* scene();

    bool init() override;
    void onEnter() override;

    void startGameBtnCallBack(engine::Ref* sender, ControlEvent event);

    const char* className() const override { return "GameStartLayer"; }
};
