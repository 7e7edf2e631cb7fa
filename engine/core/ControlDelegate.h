#pragma once
// A receiver of control actions (keys and pads): Layer::setControlsEnabled registers one while
// it is on the stage. The newest registered delegate is asked first; while a dialog is up only
// delegates inside it are asked. An action no delegate takes moves or presses the focus.

#include "core/ControlAction.h"

namespace engine {

class ControlDelegate {
public:
    virtual ~ControlDelegate() = default;
    // pressed: the key or button went down (true) or came up (false). True when taken: no one
    // else hears the action.
    virtual bool onControlAction(ControlAction action, bool pressed) = 0;
    // True while this delegate drives with the directions itself (a battle): the focus is not
    // shown and the directions do not move it.
    virtual bool holdsDirections() const { return false; }
};

}  // namespace engine
