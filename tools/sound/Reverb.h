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

// Tempo-synced echo with feedback, alternating left and right; wet only, like Reverb.
class PingPongDelay {
public:
    PingPongDelay(double delaySeconds, double feedback, double toneHz)
        : delay_(delaySeconds), feedback_(feedback), tone_(toneHz) {}

    AudioClip render(const AudioClip& input, double tailSeconds) const;

private:
    double delay_;
    double feedback_;
    double tone_;
};

}  // namespace flak::sound
