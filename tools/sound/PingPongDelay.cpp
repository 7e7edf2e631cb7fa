/*
 * Builds a stereo echo from the mono sum of its input, using two delay lines that feed each other
 * through low-pass filters, so later repeats sound duller.
 */
#include "PingPongDelay.h"

#include <cstddef>
#include <vector>

#include "StateVariableFilter.h"

namespace flak::sound {

AudioClip PingPongDelay::render(const AudioClip& input, double tailSeconds) const {
    const std::size_t frames = input.frames() + static_cast<std::size_t>(tailSeconds * kSampleRate);
    const std::size_t delay = static_cast<std::size_t>(delay_ * kSampleRate);
    // Two delay lines in a ring: the input enters the left line, each repeat crosses sides.
    std::vector<float> leftLine(frames, 0.0f);
    std::vector<float> rightLine(frames, 0.0f);
    StateVariableFilter toneLeft(tone_);
    StateVariableFilter toneRight(tone_);
    AudioClip wet(2, frames);
    const float feedback = static_cast<float>(feedback_);
    for (std::size_t i = 0; i < frames; ++i) {
        const float in = i < input.frames() ? 0.5f * (input.channel(0)[i] + input.channel(1)[i]) : 0.0f;
        const float leftOut = i >= delay ? leftLine[i - delay] : 0.0f;
        const float rightOut = i >= delay ? rightLine[i - delay] : 0.0f;
        // With feedback 0.35 and the filters ignored, an impulse of 1 comes out left after one
        // delay, right after two at 0.35 and left after three at 0.1225. The outputs are read
        // before these writes, so a delay of zero frames yields silence.
        leftLine[i] = toneLeft.lowpass(in + rightOut * feedback);
        rightLine[i] = toneRight.lowpass(leftOut * feedback);
        wet.channel(0)[i] = leftOut;
        wet.channel(1)[i] = rightOut;
    }
    return wet;
}

}  // namespace flak::sound
