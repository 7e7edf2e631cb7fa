#pragma once

#include "AudioClip.h"

namespace flak::sound {

// Stereo room reverb (parallel damped combs into series all-passes). `render` returns only the
// wet signal, as long as the input plus `tailSeconds`, so a caller can wrap the tail of a loop.
class Reverb {
public:
    Reverb(double roomSize, double damping, double width)
        : room_(roomSize), damping_(damping), width_(width) {}

    AudioClip render(const AudioClip& input, double tailSeconds) const;

private:
    double room_;
    double damping_;
    double width_;
};

}  // namespace flak::sound
