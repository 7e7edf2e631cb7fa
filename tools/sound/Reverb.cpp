/*
 * Turns a stereo send into reverberation that outlasts it by the tail. The input is summed to
 * mono, low-cut and run through two separate filter banks, one per side, each with eight parallel
 * combs followed by four allpasses in series. The two results are then blended by width. The
 * filters are rebuilt on each render, so no sound carries over between calls.
 */
#include "Reverb.h"

#include <array>
#include <cstddef>
#include <vector>

#include "StateVariableFilter.h"

namespace flak::sound {
namespace {

// A recirculating delay: an input returns after length calls and keeps returning, weaker each
// time. store_ is a one-pole low-pass inside the loop, so high frequencies die out first. The
// length must be at least one.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damping)
        : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}

    float process(float input) {
        const float output = buffer_[index_];
        store_ = static_cast<float>(output * (1.0 - damping_) + store_ * damping_);
        buffer_[index_] = static_cast<float>(input + store_ * feedback_);
        if (++index_ == buffer_.size()) index_ = 0;
        return output;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float store_ = 0.0f;
    double feedback_;
    double damping_;
};

// Smears each input into a run of echoes that halve on each pass, which thickens the combs'
// output.
class Allpass {
public:
    explicit Allpass(std::size_t length) : buffer_(length, 0.0f) {}

    float process(float input) {
        const float delayed = buffer_[index_];
        const float output = delayed - input;
        buffer_[index_] = input + delayed * 0.5f;
        if (++index_ == buffer_.size()) index_ = 0;
        return output;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

// The lengths all differ so that the repeats do not fall together and ring as one pitch.
constexpr std::array<std::size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllpassLengths = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;

std::vector<float> reverbChannel(const std::vector<float>& input, std::size_t frames, std::size_t spread,
                                 double feedback, double damping) {
    std::vector<Comb> combs;
    for (std::size_t length : kCombLengths) combs.emplace_back(length + spread, feedback, damping);
    std::vector<Allpass> allpasses;
    for (std::size_t length : kAllpassLengths) allpasses.emplace_back(length + spread);

    std::vector<float> output(frames, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        // At feedback 0.938 each comb builds a steady input up to about 16 times its level, and
        // eight of them are summed, so the input is scaled down first.
        const float in = i < input.size() ? input[i] * 0.015f : 0.0f;
        float sum = 0.0f;
        for (Comb& comb : combs) sum += comb.process(in);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        output[i] = sum;
    }
    return output;
}

}  // namespace

AudioClip Reverb::render(const AudioClip& input, double tailSeconds) const {
    const std::size_t frames = input.frames() + static_cast<std::size_t>(tailSeconds * kSampleRate);
    // A room of 0.85 gives 0.938. Feedback must stay below 1, as it does for a room up to 1, or
    // the tail would not die away.
    const double feedback = 0.7 + room_ * 0.28;
    const double damping = damping_ * 0.4;

    // Both channels feed both reverbs: a mono source still gets a wide room.
    // Low end is kept out of the room: reverberant bass only muddies the mix.
    std::vector<float> mid(input.frames());
    StateVariableFilter lowCut(180.0, 0.6);
    for (std::size_t i = 0; i < mid.size(); ++i) {
        mid[i] = lowCut.highpass(0.5f * (input.channel(0)[i] + input.channel(1)[i]));
    }
    const std::vector<float> wetLeft = reverbChannel(mid, frames, 0, feedback, damping);
    const std::vector<float> wetRight = reverbChannel(mid, frames, kStereoSpread, feedback, damping);

    AudioClip wet(2, frames);
    // The two gains add up to 1: width 1 keeps the sides apart, and width 0 makes them equal.
    const float direct = static_cast<float>(width_ * 0.5 + 0.5);
    const float cross = static_cast<float>((1.0 - width_) * 0.5);
    for (std::size_t i = 0; i < frames; ++i) {
        wet.channel(0)[i] = wetLeft[i] * direct + wetRight[i] * cross;
        wet.channel(1)[i] = wetRight[i] * direct + wetLeft[i] * cross;
    }
    return wet;
}

}  // namespace flak::sound
