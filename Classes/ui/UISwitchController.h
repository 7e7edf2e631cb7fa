#pragma once
// The on/off switch: a track with a knob, on at the left end, off at the right. A tap on the
// track slides the knob to the other end in 0.2 s; when it arrives the state flips and the
// owner's handler hears the new state. Taps during the slide are not taken. Touch: targeted,
// swallowing, priority 0, only touches on the track are taken, and the tap that starts a
// slide goes to nobody else. The target is not retained
// (its owner outlives the switch); target and handler may be null. Keys and pads: the switch
// takes the focus, and a press on it is a tap on the track.

#include "base/RefPtr.h"
#include "core/Focusable.h"
#include "media/SpriteFrame.h"
#include "scene/Layer.h"

// A switch handler: a member function of the target taking the switch and its new state.
typedef void (engine::Ref::*SEL_SwitchHandler)(engine::Ref* sender, bool on);
#define switch_selector(_SELECTOR) static_cast<SEL_SwitchHandler>(&_SELECTOR)

class UISwitchController : public engine::Layer, public engine::Focusable {
public:
    static constexpr int kTrackTag = 521;
    static constexpr int kKnobTag = 520;
    static constexpr float kSlideSeconds = 0.2f;

    static UISwitchController* create(const char* trackImage, const char* knobImage, engine::Ref* target,
                                      SEL_SwitchHandler handler, bool on);

    bool initWithImages(const char* trackImage, const char* knobImage, engine::Ref* target,
                        SEL_SwitchHandler handler, bool on);

    virtual int getValue() const { return m_nValue; }
    virtual void setValue(int value) { m_nValue = value; }
    bool isOn() const { return m_bOn; }

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void focusPressEnded() override { startSlide(); }
    bool localFocusArea(engine::Rect& area) const override;

    // End of the slide: flip, tell the owner, take taps again.
    void switcherEndCallfun();

    const char* className() const override { return "UISwitchController"; }

private:
    // Slides the knob to the other end, unless it is on its way; false when nothing started.
    bool startSlide();
    engine::Size trackSize() const;
    float knobWidth() const;

    engine::RefPtr<engine::SpriteFrame> m_pTrackFrame;
    engine::RefPtr<engine::SpriteFrame> m_pKnobFrame;
    engine::Ref* m_pTarget = nullptr;
    SEL_SwitchHandler m_pHandler = nullptr;
    bool m_bOn = true;
    int m_nValue = 0;
    // The knob is on its way. The switch stays registered meanwhile: unregistering inside
    // touch-began would make the dispatcher drop the claim and pass the tap on.
    bool m_bSliding = false;
};
