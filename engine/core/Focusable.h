#pragma once
// A node the keyboard and pad focus can rest on (a button, a switch, a card, a carousel). The
// focus navigator finds focusables among the nodes of the screen (or of the dialog on top),
// skips hidden, see-through, off-screen and disabled ones, and treats a press of Enter, Space or
// the pad's A as a tap: began when it goes down, ended (the tap's effect) when it comes up.

#include "base/Geometry.h"

namespace engine {

enum class ControlAction;

class Focusable {
public:
    virtual ~Focusable() = default;
    // False while the control takes no input (disabled, or busy with a slide or a turn that
    // ignores taps); the focus then passes it by.
    virtual bool acceptsFocus() const { return true; }
    // The area the ring goes round, in the node's own space, when it is not (0, 0) to the
    // content size: false keeps that default.
    virtual bool localFocusArea(Rect& area) const {
        (void)area;
        return false;
    }
    // True for the one control a screen or dialog wants the focus on first (a prompt's safe
    // answer); otherwise the focus starts on the first in reading order.
    virtual bool takesFocusFirst() const { return false; }
    virtual void focusPressBegan() {}
    virtual void focusPressEnded() = 0;
    // The press went elsewhere (the focus moved, the screen changed) before it came up.
    virtual void focusPressCancelled() {}
    // A direction while focused; true when the control used it itself (a carousel turns), so
    // the focus stays.
    virtual bool focusDirection(ControlAction direction) {
        (void)direction;
        return false;
    }
};

}  // namespace engine
