#pragma once
// The settings: the background-music and sound-effect switches. A switch takes effect at once
// (the volume goes to 1 or 0; the music keeps playing) and is saved in the profile, which sets
// the volumes at the next start. The bottom bar leads back to the hangar.

#include "ui/GameLayer.h"

namespace engine {
class Scene;
}

class GameSettingLayer : public GameLayer {
public:
    static constexpr int kPanelLayerTag = 100;
    static constexpr int kMusicSwitch = 1;
    static constexpr int kEffectsSwitch = 2;

    static engine::Scene* scene();
    static GameSettingLayer* create();
    bool initLayer();

    void initView();
    void initButton();
    void switcherCallback(engine::Ref* sender, bool on);
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    const char* className() const override { return "GameSettingLayer"; }

protected:
    void buildContent() override;

private:
    GameSettingLayer() = default;
};
