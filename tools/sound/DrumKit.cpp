/*
 * Builds single drum hits from decaying sines, seeded noise and clashing square waves. Each method
 * sizes its buffer from its decay, then fills it in one pass, shaping a source with an exponential
 * fall. Phase, noise and filters are created anew for each hit, so equal arguments give equal
 * samples. The filters carry state between samples, so frames must be computed in order.
 */
#include "DrumKit.h"

#include <cmath>

#include "AudioClip.h"
#include "Dsp.h"
#include "Noise.h"
#include "StateVariableFilter.h"

namespace flak::sound {
namespace {

// Seven time constants bring the exponential down to about 0.0009, roughly 61 dB below its start,
// so cutting the hit there leaves only a tiny step. A decay of 0.18 lasts 1.26 seconds. The extra
// frame keeps the buffer from being empty.
std::size_t framesFor(double decay) {
    return static_cast<std::size_t>(decay * 7.0 * kSampleRate) + 1;
}

// Sum of square waves at inharmonic ratios: the usual recipe for cymbal metal.
double metal(double t) {
    static const double kRatios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    double sum = 0.0;
    // The lowest partial is 740 Hz and the highest about 3038 Hz. The divisor below is the number
    // of ratios and keeps the result within -1 to 1, so the two must change together.
    for (double ratio : kRatios) sum += std::sin(kTwoPi * 370.0 * ratio * t) > 0.0 ? 1.0 : -1.0;
    return sum / 6.0;
}

}  // namespace

std::vector<float> DrumKit::kick(double startHz, double endHz, double decay, double click) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    double phase = 0.0;
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        const double hz = endHz + (startHz - endHz) * std::exp(-t / 0.03);
        // Accumulating the phase keeps the sine continuous while the pitch falls. Going from 110
        // to 48 Hz, the pitch has reached about 71 Hz after 0.03 seconds.
        phase = wrapPhase(phase + hz * dt);
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / decay);
        const double tick = click * std::exp(-t / 0.002) * std::sin(kTwoPi * 1800.0 * t);
        // A slight saturation gives the body some weight on small speakers.
        out[i] = static_cast<float>(std::tanh(1.5 * body) / std::tanh(1.5) + tick);
    }
    return out;
}

std::vector<float> DrumKit::snare(double toneHz, double decay, double brightness, std::uint32_t seed) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    Noise noise(seed);
    StateVariableFilter band(1800.0 + 3000.0 * brightness, 0.8);
    StateVariableFilter low(9000.0, 0.7);
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        const double hz = toneHz * (1.0 + 0.5 * std::exp(-t / 0.01));
        // The body has its own fall of 0.05 seconds, whereas decay shapes the rattle and sets the
        // buffer length, so a decay well below 0.05 would cut the body short.
        const double body = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.05);
        const StateVariableFilter::Outputs shaped = band.process(noise.next());
        const double rattle = low.lowpass(shaped.band + 0.4f * shaped.high) * std::exp(-t / decay);
        out[i] = static_cast<float>(0.55 * body + 1.1 * rattle);
    }
    return out;
}

std::vector<float> DrumKit::hat(double decay, std::uint32_t seed) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    Noise noise(seed);
    StateVariableFilter high(7000.0, 0.9);
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        const double source = 0.7 * noise.next() + 0.5 * metal(t);
        out[i] = static_cast<float>(high.highpass(static_cast<float>(source)) * std::exp(-t / decay));
    }
    return out;
}

std::vector<float> DrumKit::crash(double decay, std::uint32_t seed) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    Noise noise(seed);
    StateVariableFilter high(4000.0, 0.6);
    StateVariableFilter soft(12000.0, 0.6);
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        const double attack = std::min(1.0, t / 0.002);
        // Scaling time by 1.13 raises the partials by 13 percent, so the lowest sits near 836 Hz
        // instead of the hat's 740.
        const double source = noise.next() + 0.4 * metal(t * 1.13);
        const float bright = high.highpass(static_cast<float>(source));
        out[i] = static_cast<float>(soft.lowpass(bright) * attack * std::exp(-t / decay));
    }
    return out;
}

std::vector<float> DrumKit::tom(double hz, double decay) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    double phase = 0.0;
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        phase = wrapPhase(phase + hz * (1.0 + 0.35 * std::exp(-t / 0.04)) * dt);
        out[i] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / decay));
    }
    return out;
}

std::vector<float> DrumKit::shaker(double decay, std::uint32_t seed) {
    const std::size_t frames = framesFor(decay);
    std::vector<float> out(frames);
    Noise noise(seed);
    StateVariableFilter band(6500.0, 1.2);
    const double dt = 1.0 / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i * dt;
        // The rise ends at 8 ms, when the decay is already under way: with a decay of 0.035 the
        // shape tops out near 0.8.
        const double shape = std::min(1.0, t / 0.008) * std::exp(-t / decay);
        out[i] = static_cast<float>(band.bandpass(noise.next()) * shape * 2.0);
    }
    return out;
}

}  // namespace flak::sound
