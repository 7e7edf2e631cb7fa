#pragma once
// The start screen: the title picture and the start button. A new player goes straight into
// the first-play level, every other player to the hangar. The back key does nothing here.
// The picture covers the window without distortion (ScreenCover); a change of window builds the
// screen again in the new shape.

#include "data/CopterInfo.h"
#include "scene/Layer.h"
#include "ui/UIButtonObject.h"

namespace engine {
class Scene;
}

class GameStartLayer : public engine::Layer {
public:
    static GameStartLayer* create();
    static engine::Scene* scene();
    // The fixed level a new player is sent into; no level file is read for it.
    static CopterInfo firstPlayLevel();

    bool init() override;
    void onEnter() override;

    void startGameBtnCallBack(engine::Ref* sender, ControlEvent event);

    const char* className() const override { return "GameStartLayer"; }

protected:
    void layoutForWindow(const engine::Size& window) override;

private:
    void buildContent();
};
