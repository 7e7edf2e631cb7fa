#pragma once
// One input that reaches the game: a touch in design points, the back key, the application
// going to the background or coming back, a reseed of the random generator (scripts), a window
// resize in pixels, or the window closing. Every input, whoever made it (a person, a script or
// the game's own pilot), goes through Application::deliver as one of these, so a recording
// holds all of them.

#include <cstdint>

namespace engine {

struct InputEvent {
    enum class Kind { Press, Move, Release, Cancel, Back, Background, Foreground, Seed, Resize, Quit };

    Kind kind = Kind::Back;
    int touchId = 0;  // Press, Move, Release, Cancel
    float x = 0.f;    // design points, y up (touches)
    float y = 0.f;
    uint32_t seed = 0;  // Seed
    int width = 0;      // Resize, pixels
    int height = 0;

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
};

}  // namespace engine
