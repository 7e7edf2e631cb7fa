/*
 * Mixes mono signals and whole clips into sample buffers that grow on demand, and measures or
 * folds the result. The left buffer sets the clip's length, and resize keeps a stereo clip's right
 * buffer equal to it. Samples are summed without clipping, so peak can exceed 1.0 until scale
 * brings it down.
 */
#include "AudioClip.h"

#include <algorithm>
#include <cmath>

namespace flak::sound {

// A channel count other than 2 gives mono. There right_ stays empty, so loops over both buffers
// need no channel test.
AudioClip::AudioClip(int channels, std::size_t frames) : channels_(channels == 2 ? 2 : 1) {
    resize(frames);
}

void AudioClip::resize(std::size_t frames) {  // grows with silence or cuts
    left_.resize(frames, 0.0f);
    if (channels_ == 2) right_.resize(frames, 0.0f);
}

void AudioClip::addMono(const std::vector<float>& signal, std::size_t at, float gainLeft, float gainRight) {
    if (at + signal.size() > frames()) resize(at + signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) left_[at + i] += signal[i] * gainLeft;
    if (channels_ == 2) {
        for (std::size_t i = 0; i < signal.size(); ++i) right_[at + i] += signal[i] * gainRight;
    }
}

void AudioClip::addClip(const AudioClip& other, std::size_t at, float gain) {
    if (at + other.frames() > frames()) resize(at + other.frames());
    // A mono source reaches both sides of a stereo clip; a stereo source gives a mono clip just
    // its left side.
    for (int c = 0; c < channels_; ++c) {
        const std::vector<float>& source = other.channel(c);
        std::vector<float>& target = channel(c);
        for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
    }
}

void AudioClip::scale(float gain) {
    for (float& s : left_) s *= gain;
    for (float& s : right_) s *= gain;
}

void AudioClip::wrapTail(std::size_t loopFrames) {
    if (loopFrames == 0) return;
    for (int c = 0; c < channels_; ++c) {
        std::vector<float>& samples = channel(c);
        // With loopFrames 4, frames 4 and 8 both land on frame 0. Writes stay below loopFrames and
        // reads start there, so no folded sample is read again.
        for (std::size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
    }
    resize(loopFrames);
}

float AudioClip::peak() const {
    float result = 0.0f;
    for (float s : left_) result = std::max(result, std::fabs(s));
    for (float s : right_) result = std::max(result, std::fabs(s));
    return result;
}

double AudioClip::rms() const {
    double sum = 0.0;
    for (float s : left_) sum += static_cast<double>(s) * s;
    for (float s : right_) sum += static_cast<double>(s) * s;
    const std::size_t count = left_.size() + right_.size();
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

}  // namespace flak::sound
