#pragma once
// The game's one push button: shows the normal frame at rest and the selected frame while a
// finger is down on it, and calls its owner's handler when the tap ends inside it, then plays
// the click sound. Owners tell their buttons apart by m_nButtonId.
//
// Touch: targeted, swallowing, priority -128, registered while on the stage. The button's
// visibility is not consulted, so a hidden button on the stage still takes taps.
// Ownership: frames are retained while set; the handler's target is not retained (its owner
// outlives the button). The button keeps itself alive until its own touch handling returns,
// so a handler may remove the button, its screen or the whole scene.
// Keys and pads: the button takes the focus while enabled; a press on it (Enter, Space, the
// pad's A) is a tap: the pressed look while down, the handler and the click sound when it comes
// up. activate() is that tap's end, for owners whose own keys stand for a button (P, Space).

#include <vector>

#include "base/Ref.h"
#include "core/Focusable.h"
#include "scene/Layer.h"

namespace engine {
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace engine

// Events a control sends; a handler is registered for a set of them (bit mask).
enum ControlEvent {
    kControlEventTouchDown = 1 << 0,
    kControlEventTouchUpInside = 1 << 5,
    kControlEventTouchUpOutside = 1 << 6,
    kControlEventTouchCancel = 1 << 8,
};

// A handler: a member function of the target taking the sending object and the event.
typedef void (engine::Ref::*SEL_ControlHandler)(engine::Ref* sender, ControlEvent event);
#define control_selector(_SELECTOR) static_cast<SEL_ControlHandler>(&_SELECTOR)

class UIButtonObject : public engine::Layer, public engine::Focusable {
public:
    static constexpr int kTouchPriority = -128;

    // Null when the button cannot be initialised. A missing image leaves an empty button of
    // size 0 (nothing to tap) instead of failing, so a screen with a missing asset still works.
    static UIButtonObject* create(const char* normalImage, const char* selectedImage, engine::Ref* target,
                                  SEL_ControlHandler handler);

    UIButtonObject();
    ~UIButtonObject() override;

    bool initWithImages(const char* normalImage, const char* selectedImage, engine::Ref* target,
                        SEL_ControlHandler handler);

    // Setters retain the new frame and release the old one; they do not change what is shown.
    virtual engine::SpriteFrame* getNormalFrame() const { return m_pNormalFrame; }
    virtual void setNormalFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getSelectedFrame() const { return m_pSelectedFrame; }
    virtual void setSelectedFrame(engine::SpriteFrame* frame);
    virtual engine::SpriteFrame* getDisabledFrame() const { return m_pDisabledFrame; }
    virtual void setDisabledFrame(engine::SpriteFrame* frame);
    virtual bool getHaveMusic() const { return m_bHaveMusic; }
    virtual void setHaveMusic(bool haveMusic) { m_bHaveMusic = haveMusic; }

    // Pressed look: the selected frame, or the normal one when there is none.
    virtual void selected();
    // Rest look: normal frame when enabled; disabled (or normal) frame when disabled.
    virtual void unselected();
    // Disabling shows the disabled look and then, when image is given, a frame made from it.
    virtual void setEnabled(bool enabled, const char* image = nullptr);
    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);

    bool isEnabled() const { return m_bEnabled; }
    engine::Sprite* getImageSprite() const { return m_pImageSprite; }

    // The control's handler table.
    void addTargetWithActionForControlEvents(engine::Ref* target, SEL_ControlHandler handler, int events);
    void removeTargetWithActionForControlEvents(engine::Ref* target, SEL_ControlHandler handler, int events);
    void sendActionsForControlEvents(ControlEvent event);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // What a tap ending inside does: the handler, then the click sound (when switched on).
    void activate();

    bool acceptsFocus() const override { return m_bEnabled; }
    bool takesFocusFirst() const override { return m_bFocusFirst; }
    void setTakesFocusFirst(bool first) { m_bFocusFirst = first; }
    void focusPressBegan() override;
    void focusPressEnded() override;
    void focusPressCancelled() override;

    const char* className() const override { return "UIButtonObject"; }
    void inspect(engine::InspectWriter& writer) const override;

    int m_nButtonId = 0;

private:
    struct Binding {
        engine::Ref* target;
        SEL_ControlHandler handler;
        int events;
    };

    static void replaceFrame(engine::SpriteFrame*& slot, engine::SpriteFrame* frame);
    static engine::SpriteFrame* frameFromImage(const char* image);
    void showFrame(engine::SpriteFrame* frame);
    bool isTouchInside(engine::Touch* touch) const;

    engine::SpriteFrame* m_pNormalFrame = nullptr;
    engine::SpriteFrame* m_pSelectedFrame = nullptr;
    engine::SpriteFrame* m_pDisabledFrame = nullptr;
    engine::Sprite* m_pImageSprite = nullptr;
    int m_nTouchPriority = kTouchPriority;
    bool m_bHaveMusic = true;
    bool m_bEnabled = true;
    bool m_bFocusFirst = false;
    std::vector<Binding> m_bindings;
};
