#pragma once
// The one-page guide over the first battle: a modal layer (ModalLayer: the shade, every touch
// swallowed) over the frozen fight that shows the controls and has one button, which unfreezes
// the live battle (if there is one) and removes the guide. Its pictures and button exist only
// while it is on the stage; the shade stays for a later entrance.
// Once the player has used a key or a pad (now or before the guide came up), a line between the
// first picture and the button names the keys (or the pad's controls); the pictures stay as
// they are for touch.

#include "ui/ModalLayer.h"
#include "ui/UIButtonObject.h"

class NewGuildLayer : public ModalLayer {
public:
    static constexpr int kShadeTag = 1;
    static constexpr int kHintsTag = 2;
    static constexpr float kHintsFontSize = 20.f;

    static NewGuildLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    bool onControlAction(engine::ControlAction action, bool pressed) override;

    // The line of key or pad hints that shows now, or null before any key or pad was used.
    static const char* controlHints();

    const char* className() const override { return "NewGuildLayer"; }

protected:
    // The shade grows over the new window and the pictures are placed again for it.
    void layoutForWindow(const engine::Size& window) override;

private:
    void buildContent();
    void removeContent();
    NewGuildLayer() = default;
    void showControlHints();
};
