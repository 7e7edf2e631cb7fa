#pragma once
// One input that reaches the game: a touch in design points, the back key, a key or gamepad
// control (by the names of core/ControlNames.h), a mouse-wheel turn at a point, the application
// going to the background or coming back, a reseed of the random generator (scripts), a window
// resize in pixels, or the window closing. Every input, whoever made it (a person, a script or
// the game's own pilot), goes through Application::deliver as one of these, so a recording
// holds all of them.

#include <cstdint>

#include "core/ControlNames.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        Press,
        Move,
        Release,
        Cancel,
        Back,
        Background,
        Foreground,
        Seed,
        Resize,
        Quit,
        Key,        // code: a Key; down
        PadButton,  // code: a PadButton; down
        PadAxis,    // code: a PadAxis; value kPadAxisMin..kPadAxisMax
        Wheel,      // x, y: the pointer in design points; value: notches, positive away from the user
    };

    Kind kind = Kind::Back;
    int touchId = 0;  // Press, Move, Release, Cancel
    float x = 0.f;    // design points, y up (touches, Wheel)
    float y = 0.f;
    uint32_t seed = 0;  // Seed
    int width = 0;      // Resize, pixels
    int height = 0;
    int code = 0;       // Key, PadButton, PadAxis
    bool down = false;  // Key, PadButton
    int value = 0;      // PadAxis, Wheel

    static InputEvent touch(Kind kind, int touchId, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.touchId = touchId;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent of(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent key(Key key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.code = static_cast<int>(key);
        e.down = down;
        return e;
    }
    static InputEvent padButton(PadButton button, bool down) {
        InputEvent e;
        e.kind = Kind::PadButton;
        e.code = static_cast<int>(button);
        e.down = down;
        return e;
    }
    static InputEvent padAxis(PadAxis axis, int value) {
        InputEvent e;
        e.kind = Kind::PadAxis;
        e.code = static_cast<int>(axis);
        e.value = value;
        return e;
    }
    static InputEvent wheel(float x, float y, int notches) {
        InputEvent e;
        e.kind = Kind::Wheel;
        e.x = x;
        e.y = y;
        e.value = notches;
        return e;
    }
};

}  // namespace engine
