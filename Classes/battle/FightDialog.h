#pragma once
// The result of a battle: the victory dialog (the gold won, go on to the level selection or
// close to the main screen) or the defeat dialog (close to the main screen). A modal layer
// (ModalLayer: the shade, every touch swallowed).
// The dialog shows the gold; crediting it is the battle's job.

#include <string>

#include "ui/ModalLayer.h"
#include "ui/UIButtonObject.h"

namespace engine {
class Node;
}

enum FightDialogType {
    FIGHT_DIALOG_WIN = 1,
    FIGHT_DIALOG_LOSE = 2,
};

class FightDialog : public ModalLayer {
public:
    static constexpr int kMainButtonId = 1;
    static constexpr int kCloseButtonId = 2;

    static FightDialog* create(FightDialogType type, int value);
    bool initDialog(FightDialogType type, int value);

    void onEnter() override;
    void onExit() override;

    void onButtonEvent(engine::Ref* sender, ControlEvent event = kControlEventTouchUpInside);
    // Puts the title, the text (if any), the main button (if any) and the close button on box.
    void drawLayer(engine::Node* box, const char* title, const char* text, const char* closeImage,
                   const char* buttonImage);

    FightDialogType getType() const { return m_eType; }
    int getValue() const { return m_nValue; }
    // The dialog's text for a kind and value; empty for the defeat.
    static std::string textFor(FightDialogType type, int value);

    const char* className() const override { return "FightDialog"; }

protected:
    // Covers the new window, its box kept in the middle (WindowFollow).
    void layoutForWindow(const engine::Size& window) override;

private:
    FightDialog() = default;

    FightDialogType m_eType = FIGHT_DIALOG_WIN;
    int m_nValue = 0;
};
