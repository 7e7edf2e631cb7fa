#pragma once

#include <cstddef>
#include <vector>

namespace flak::sound {

constexpr int kSampleRate = 44100;

// A block of float audio (full scale is +-1.0), mono or stereo, at kSampleRate. Owns its samples;
// mixing past the end grows the clip, so voices never need to know how long a piece will be.
class AudioClip {
public:
    explicit AudioClip(int channels, std::size_t frames = 0);

    int channels() const { return channels_; }
    std::size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }

    // Channel 1 of a mono clip is its only channel, so stereo-minded code can read either.
    std::vector<float>& channel(int index) { return index == 0 ? left_ : (channels_ == 2 ? right_ : left_); }
    const std::vector<float>& channel(int index) const {
        return index == 0 ? left_ : (channels_ == 2 ? right_ : left_);
    }

    void resize(std::size_t frames);
    // Adds a mono signal at frame offset `at`; a stereo clip takes it with separate left/right gains.
    void addMono(const std::vector<float>& signal, std::size_t at, float gainLeft, float gainRight);
    void addClip(const AudioClip& other, std::size_t at, float gain);
    void scale(float gain);

    // Folds everything past `loopFrames` back onto the start and cuts the clip there, so a piece
    // played in a loop hears its own reverb and release tails across the seam.
    void wrapTail(std::size_t loopFrames);

    float peak() const;
    double rms() const;

private:
    int channels_;
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace flak::sound
