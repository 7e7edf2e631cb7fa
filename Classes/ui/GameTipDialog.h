#pragma once
// Modal message box (ModalLayer: the shade, every touch its own buttons do not take
// swallowed): a text with an OK button and, when a cancel handler is given, a cancel button.
// A button first closes the dialog, then calls the owner's handler, so the handler may open a
// new dialog. The target is not retained; target and handlers may be null (a plain notice).
// A change of window builds it again over the new window, centred, with the keyboard's focus on
// the button it was on.

#include <string>

#include "ui/ModalLayer.h"
#include "ui/UIButtonObject.h"

class GameTipDialog : public ModalLayer {
public:
    static GameTipDialog* create(const char* text, engine::Ref* target, SEL_ControlHandler confirmHandler,
                                 SEL_ControlHandler cancelHandler);

    bool initWithText(const char* text, engine::Ref* target, SEL_ControlHandler confirmHandler,
                      SEL_ControlHandler cancelHandler);

    void confirmBtnCallBack(engine::Ref* sender, ControlEvent event);
    void cancelBtnCallBack(engine::Ref* sender, ControlEvent event);
    // Presses the cancel button as a tap would (its sound, the dialog closing, the owner's
    // cancel handler). False when the dialog has no cancel button.
    bool pressCancel();
    // The keyboard focus starts on cancel instead of OK (a question whose OK cannot be undone).
    void focusCancelFirst();

    void onEnter() override;
    void onExit() override;

    const char* className() const override { return "GameTipDialog"; }

protected:
    void layoutForWindow(const engine::Size& window) override;

private:
    // The shade over the window and the box in its middle; false when a button cannot be made.
    bool buildContent();
    void closeAndCall(engine::Ref* sender, ControlEvent event, SEL_ControlHandler handler);

    engine::Ref* m_pTarget = nullptr;
    SEL_ControlHandler m_pConfirmHandler = nullptr;
    SEL_ControlHandler m_pCancelHandler = nullptr;
    std::string m_strText;
    UIButtonObject* m_pCancelButton = nullptr;  // owned by the tree; null without a cancel handler
    bool m_bCancelFirst = false;                // kept for the buttons a new window builds again
};
