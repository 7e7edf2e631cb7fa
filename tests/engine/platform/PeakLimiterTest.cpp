// The final mix's limiter: a sum far over full scale comes out under the ceiling with its wave
// intact (not squared off), a mix under the ceiling comes out as it went in, only delayed, and
// the gain comes back after a burst.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/PeakLimiter.h"

using engine::PeakLimiter;

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

PeakLimiter makeLimiter() {
    return PeakLimiter(kRate, 2, kCeiling, 0.0015, 0.15);
}

// Stereo frames of a sum of sines, each `amplitude` loud, over `seconds`.
std::vector<float> sines(std::initializer_list<double> hertz, float amplitude, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.f);
    for (int f = 0; f < frames; ++f) {
        double sum = 0.0;
        for (double hz : hertz) sum += amplitude * std::sin(2.0 * M_PI * hz * f / kRate);
        out[2 * f] = out[2 * f + 1] = static_cast<float>(sum);
    }
    return out;
}

// Feeds the samples in blocks of varying size, as an audio device would.
void processInBlocks(PeakLimiter& limiter, std::vector<float>& samples) {
    const int sizes[] = {1024, 1, 333, 4096, 7};
    const int frames = static_cast<int>(samples.size() / 2);
    for (int at = 0, i = 0; at < frames; ++i) {
        const int n = std::min(sizes[i % 5], frames - at);
        limiter.process(samples.data() + 2 * at, n);
        at += n;
    }
}

float peakOf(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0.f;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(PeakLimiterTest, ASumFarOverFullScaleStaysUnderTheCeilingWithoutSquaredOffPeaks) {
    // Six tones at 0.6 each: the sum peaks near 3.6, eleven dB over full scale.
    std::vector<float> mix = sines({110, 175, 220, 330, 441, 587}, 0.6f, 2.0);
    ASSERT_GT(peakOf(mix), 3.f);
    PeakLimiter limiter = makeLimiter();
    processInBlocks(limiter, mix);

    EXPECT_LE(peakOf(mix), kCeiling);
    EXPECT_GT(peakOf(mix), kCeiling * 0.97f) << "limited, not turned down";
    // A clipper would leave half the samples at the ceiling; a limiter touches it at a peak.
    const long atCeiling =
        std::count_if(mix.begin(), mix.end(), [](float s) { return std::fabs(s) > kCeiling - 1e-4f; });
    EXPECT_LT(atCeiling, static_cast<long>(mix.size() / 100)) << "samples sitting at the ceiling";
    EXPECT_LT(limiter.lastGain(), 0.5f);
}

TEST(PeakLimiterTest, AMixUnderTheCeilingComesOutUnchangedOnlyLate) {
    const std::vector<float> quiet = sines({220, 330}, 0.4f, 0.5);  // peaks near 0.8
    std::vector<float> out = quiet;
    PeakLimiter limiter = makeLimiter();
    processInBlocks(limiter, out);

    const size_t lag = 2 * static_cast<size_t>(limiter.latencyFrames());
    EXPECT_GT(limiter.latencyFrames(), 0);
    EXPECT_LT(limiter.latencyFrames(), kRate / 200) << "more than 5 ms late";
    for (size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.f) << i;
    for (size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], quiet[i - lag]) << i;
    EXPECT_EQ(limiter.lastGain(), 1.f);
}

TEST(PeakLimiterTest, TheGainComesBackAfterABurst) {
    std::vector<float> burst = sines({200, 310, 450}, 1.f, 0.2);
    const std::vector<float> after = sines({220}, 0.5f, 1.5);
    std::vector<float> mix = burst;
    mix.insert(mix.end(), after.begin(), after.end());
    PeakLimiter limiter = makeLimiter();
    processInBlocks(limiter, mix);

    EXPECT_LE(peakOf(mix), kCeiling);
    EXPECT_GT(limiter.lastGain(), 0.99f) << "still ducked a second and more after the burst";
    // The last half second is the quiet tone at its own level.
    EXPECT_NEAR(peakOf(mix, mix.size() - kRate), 0.5f, 0.005f);
}

}  // namespace
