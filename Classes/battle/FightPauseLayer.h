#pragma once
// The battle's pause menu: a modal layer (ModalLayer: the shade, every touch swallowed) over
// the frozen fight with a resume and a main-menu button. Resume unfreezes the live battle and
// removes the menu;
// the main menu leaves the battle for the main screen, and the battle's gold with it.
// Keys and pads: the pause key (P, the pad's Start) presses resume, as it paused the fight.

#include "ui/ModalLayer.h"
#include "ui/UIButtonObject.h"

class FightPauseLayer : public ModalLayer {
public:
    static constexpr int kResumeButtonId = 0;
    static constexpr int kMainMenuButtonId = 1;

    static FightPauseLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    bool onControlAction(engine::ControlAction action, bool pressed) override;

    void onButtonEvent(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);

    const char* className() const override { return "FightPauseLayer"; }

protected:
    // Covers the new window, its box kept in the middle (WindowFollow).
    void layoutForWindow(const engine::Size& window) override;

private:
    FightPauseLayer() = default;

    UIButtonObject* m_pResumeButton = nullptr;  // owned by the tree while on the stage
};
