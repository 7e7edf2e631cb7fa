#pragma once

#include <string>

#include "AudioClip.h"

namespace flak::sound {

// The calm hangar theme: 16 bars at 84 bpm in D major (pad, bass, bell arpeggio, flute-like
// melody, brushed drums). The clip is exactly 16 bars long and loops seamlessly.
class MenuTheme {
public:
    static constexpr double kBpm = 84.0;
    static constexpr int kBars = 16;

    // False with `error` set if one of the written parts does not parse.
    static bool render(AudioClip& out, std::string& error);
};

}  // namespace flak::sound
