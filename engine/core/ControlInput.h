#pragma once
// The one place keys and pads become game actions. It keeps what is held (keys, pad buttons,
// axes), maps each key and pad control to its actions (one table, ControlInput.cpp), and hands
// each action to the newest control delegate that may hear it (see ControlDelegate.h); what no
// delegate takes moves or presses the focus (FocusNavigator). The back action goes to the back
// key's handlers, as Escape always did. The mouse wheel scrolls the list under the pointer.
//
// Held state for steering: driveAxis() (-1 full left .. 1 full right: keys and d-pad give
// full speed, the left stick its share beyond a dead zone) and fireHeld(). The focus shows from
// the first key or pad input and hides at the next touch (touched()).
// Owned by the director; delegates are not retained and must remove themselves before they go
// (Layer does so on leaving the stage).

#include <vector>

#include "core/ControlAction.h"
#include "core/ControlNames.h"
#include "core/FocusNavigator.h"
#include "core/InputEvent.h"

namespace engine {

class ControlDelegate;
class Node;

class ControlInput {
public:
    // Stick positions inside this are at rest; beyond kStickEdge a stick counts as a direction
    // press (for the focus and for delegates).
    static constexpr int kStickDeadZone = 8000;
    static constexpr int kStickEdge = 16000;

    // A Key, PadButton, PadAxis or Wheel event; others are ignored.
    void handle(const InputEvent& event);
    // A touch or click began: the focus hides until the next key or pad input.
    void touched();

    float driveAxis() const;
    bool fireHeld() const;
    // True once a key or a pad has been used in this run.
    bool wasUsed() const { return m_used; }
    // Whether the last of them was a pad's (else a key's).
    bool lastWasPad() const { return m_lastPad; }

    // Whether a delegate that may hear actions now steers with the directions (a battle): the
    // focus is then neither shown nor moved.
    bool directionsHeld() const;

    void addDelegate(ControlDelegate* delegate);
    void removeDelegate(ControlDelegate* delegate);

    FocusNavigator& focus() { return m_focus; }
    const FocusNavigator& focus() const { return m_focus; }

    // Nothing held, no delegates, focus hidden and forgotten (the director's reset).
    void reset();

private:
    void act(const std::vector<ControlAction>& actions, bool pressed);
    bool offerToDelegates(ControlAction action, bool pressed);
    // The delegates that may hear actions now, newest first.
    std::vector<ControlDelegate*> listeningDelegates() const;
    void stickMoved(PadAxis axis, int value);
    void scrollUnder(const InputEvent& event);

    bool m_keys[static_cast<int>(Key::Count)] = {};
    bool m_buttons[static_cast<int>(PadButton::Count)] = {};
    int m_axes[static_cast<int>(PadAxis::Count)] = {};
    bool m_used = false;
    bool m_lastPad = false;
    std::vector<ControlDelegate*> m_delegates;  // oldest first
    FocusNavigator m_focus;
};

}  // namespace engine
