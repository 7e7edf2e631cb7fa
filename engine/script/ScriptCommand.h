#pragma once
// One parsed line of an input script. Coordinates are design points of the logical window,
// y-up, the same space the game's touches use.

#include <cstdint>
#include <string>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Press,
        Move,
        Release,
        Back,
        Background,
        Foreground,
        Seed,
        Resize,
        Screenshot,
        Dump,
        Key,
        PadButton,
        PadAxis,
        Wheel,
    };

    Kind kind = Kind::Wait;
    int line = 0;    // 1-based line in the script, for messages
    int frames = 0;  // Wait
    float x = 0.f;   // Tap, Press, Move, Release, Wheel
    float y = 0.f;
    uint32_t seed = 0;  // Seed
    int width = 0;      // Resize: window pixels
    int height = 0;
    std::string path;   // Screenshot, Dump: as written, relative to the current directory
    int code = 0;       // Key: a Key; PadButton: a PadButton; PadAxis: a PadAxis (core/ControlNames.h)
    bool down = false;  // Key, PadButton
    int value = 0;      // PadAxis: kPadAxisMin..kPadAxisMax; Wheel: notches, positive away from the user
};

}  // namespace engine
