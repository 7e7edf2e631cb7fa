#pragma once

#include <vector>

namespace flak::sound {

// One bar's harmony: the bass root and the voiced chord tones above it (MIDI notes).
struct Chord {
    int root;
    std::vector<int> tones;
};

}  // namespace flak::sound
