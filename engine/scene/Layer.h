#pragma once
// A full-window node that can take touches and the back key. Its position is its bottom-left
// corner by default (anchor (0.5, 0.5) for scaling).
//
// Touch: with touches enabled the layer is a targeted handler of the director's dispatcher while
// it is on stage (registered in onEnter, removed in onExit and on destruction).
// registerWithTouchDispatcher() chooses priority and swallowing; the default uses
// setTouchPriority() (0) and setSwallowsTouches() (true). Back key: with the keypad enabled
// keyBackClicked() is called for a back press while the layer is the newest keypad layer on stage.
// Keys and pads: with controls enabled onControlAction() hears their actions while the layer is
// on stage (core/ControlDelegate.h says who is asked first).

#include "core/ControlDelegate.h"
#include "core/KeypadDelegate.h"
#include "core/Node.h"
#include "core/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate, public ControlDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Used by the default registerWithTouchDispatcher(); changing them re-registers when on stage.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    void setControlsEnabled(bool enabled);
    bool isControlsEnabled() const { return m_controlsEnabled; }

    // Default: the touch is not claimed.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void keyBackClicked() override {}
    // Default: the action is not taken.
    bool onControlAction(ControlAction, bool) override { return false; }

    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "Layer"; }

protected:
    Layer() = default;

private:
    void unregisterTouch();
    void unregisterKeypad();
    void unregisterControls();

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_touchRegistered = false;
    bool m_keypadRegistered = false;
    bool m_controlsEnabled = false;
    bool m_controlsRegistered = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
};

}  // namespace engine
