#pragma once

#include "AudioClip.h"

namespace flak::sound {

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
