#pragma once
// The hangar: the tank carousel and the panel of the tank or item in view inside the framed
// dialog, the missile, armour and bomb slots, the deploy button that makes the tank in view
// the fighting tank, and the menu bar to the shop, the campaigns and the settings. Everything
// is read from the profile when the screen enters the stage, always starting at tank 1; a new
// window shape builds it again with the tank in view and the panel shown kept.

#include "base/CurrentInstance.h"
#include "ui/GameLayer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class TankView;

class GameMainScene : public GameLayer, public engine::CurrentInstance<GameMainScene> {
public:
    static constexpr int kDialogTag = 0;
    static constexpr int kInfoPanelTag = 1;

    static engine::Scene* scene();
    static GameMainScene* create();
    static GameMainScene* shareInstance() { return current(); }
    bool initLayer();
    ~GameMainScene() override;

    void onEnter() override;
    void onExit() override;

    void initInfoPanel(int id);
    void tankViewScrollCallfun(int tankId);
    void onButtonEvent(engine::Ref* sender, ControlEvent event);
    void onItemBtnEvent(engine::Ref* sender, ControlEvent event);
    void goFightBtnEvent(engine::Ref* sender, ControlEvent event);
    void initItemBtn(engine::Node* node);
    void initButton();

    // The carousel card of the tank shows its current upgrade level again.
    void refreshTankCard(int tankId);

    int getShowTankId() const { return m_nShowTankId; }
    // The tank or item whose panel is shown.
    int getPanelId() const { return m_nPanelId; }
    TankView* getTankView() const { return m_pTankView; }
    engine::Sprite* getFightMark() const { return m_pFightMark; }

    const char* className() const override { return "GameMainScene"; }

protected:
    void buildContent() override;

private:
    GameMainScene() = default;

    engine::Sprite* m_pFightMark = nullptr;
    TankView* m_pTankView = nullptr;
    int m_nShowTankId = 1;
    int m_nPanelId = 1;
};
