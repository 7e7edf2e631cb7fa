/*
 * Renders one note to mono samples in small blocks. At each block the pitch, modulation depth and
 * filter cutoff are worked out once; the inner loop then sums the oscillators, adds the
 * sub-octave, filters and applies the interpolated amplitude. Phases and filter state run on
 * across blocks, which keeps the waveform continuous. The seed affects only the starting phases of
 * detuned copies.
 */
#include "SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "AudioClip.h"
#include "Dsp.h"
#include "Noise.h"
#include "StateVariableFilter.h"

namespace flak::sound {
namespace {

// Envelopes, pitch and filter move slowly; they are computed once per block of this many
// samples (about 2.8 kHz) and the amplitude is interpolated across the block.
constexpr std::size_t kControlBlock = 16;

double oscillate(VoiceRecipe::Wave wave, double phase, double increment, double width) {
    switch (wave) {
        case VoiceRecipe::Wave::kSine:
            return tableSine(phase);
        case VoiceRecipe::Wave::kSaw:
            return sawWave(phase, increment);
        case VoiceRecipe::Wave::kSquare:
            return squareWave(phase, increment, width);
        case VoiceRecipe::Wave::kTriangle:
            return triangleWave(phase);
    }
    return 0.0;
}

}  // namespace

std::vector<float> SynthVoice::render(const VoiceRecipe& recipe, double hz, double gate, double velocity,
                                      std::uint32_t seed) {
    // The extra frame means even a zero-length envelope gives a non-empty result.
    const std::size_t frames = static_cast<std::size_t>(recipe.amp.length(gate) * kSampleRate) + 1;
    std::vector<float> out(frames, 0.0f);

    const int unison = recipe.unison < 1 ? 1 : recipe.unison;
    std::vector<double> phases(unison);
    std::vector<double> detune(unison);
    Noise random(seed);
    for (int u = 0; u < unison; ++u) {
        phases[u] = unison > 1 ? random.unit() : 0.0;  // free-running copies, no phasing on attack
        // Two copies get -0.5 and +0.5, so 7 cents of detune puts them 3.5 cents either side of
        // the note. A single copy stays centred and skips the division by zero.
        const double spread = unison > 1 ? (static_cast<double>(u) / (unison - 1) - 0.5) : 0.0;
        detune[u] = std::pow(2.0, spread * recipe.detuneCents / 1200.0);
    }
    // Copies at unrelated phases add in power rather than amplitude, so the square root keeps the
    // loudness roughly steady as copies are added.
    const double unisonGain = 1.0 / std::sqrt(static_cast<double>(unison));
    double subPhase = 0.0;
    double modPhase = 0.0;

    // Only the floor decides the bypass; the envelope and key tracking have no say in it.
    const bool filtered = recipe.cutoffHz < 20000.0;
    StateVariableFilter filter(recipe.cutoffHz, recipe.q);
    // With tracking at 0.5, a note at 880 Hz gives 4^0.5 = 2 and doubles the cutoff; at 0 the
    // factor is 1 for every note.
    const double track = std::pow(hz / 220.0, recipe.keyTrack);
    const double dt = 1.0 / kSampleRate;

    double ampStart = recipe.amp.at(0.0, gate) * velocity;
    for (std::size_t block = 0; block < frames; block += kControlBlock) {
        const std::size_t count = std::min(kControlBlock, frames - block);
        const double t = static_cast<double>(block) * dt;
        // Pitch and filter take their value from the middle of the block, which stands for the
        // whole block better than its start would.
        const double middle = t + 0.5 * count * dt;
        const double ampEnd = recipe.amp.at(t + count * dt, gate) * velocity;

        double pitch = hz;
        if (recipe.pitchDropSemitones != 0.0) {
            // A drop of 12 semitones starts near twice the pitch and has 12 / e, about 4.4
            // semitones, left after the drop time.
            pitch *=
                std::pow(2.0, recipe.pitchDropSemitones * std::exp(-middle / recipe.pitchDropTime) / 12.0);
        }
        if (recipe.vibratoCents > 0.0 && middle > recipe.vibratoDelay) {
            // Vibrato deepens over 0.3 s once the delay has passed, so short notes stay plain.
            const double depth = std::min(1.0, (middle - recipe.vibratoDelay) / 0.3) * recipe.vibratoCents;
            pitch *= std::pow(2.0, depth * std::sin(kTwoPi * recipe.vibratoHz * middle) / 1200.0);
        }
        const double index = recipe.fmRatio > 0.0 ? recipe.fmIndex * std::exp(-middle / recipe.fmDecay) : 0.0;
        if (filtered) {
            filter.setCutoff((recipe.cutoffHz + recipe.cutoffEnvHz * std::exp(-middle / recipe.cutoffDecay)) *
                             track);
        }
        const double modIncrement = pitch * recipe.fmRatio * dt;

        for (std::size_t j = 0; j < count; ++j) {
            double modulation = 0.0;
            if (recipe.fmRatio > 0.0) {
                // The index is in radians while phases count whole cycles, hence the division by
                // two pi.
                modulation = index * tableSine(modPhase) / kTwoPi;
                modPhase = wrapPhase(modPhase + modIncrement);
            }
            double sample = 0.0;
            for (int u = 0; u < unison; ++u) {
                const double increment = pitch * detune[u] * dt;
                // The modulation shifts only the point being read; the stored phase advances at
                // the plain pitch, so the note can't drift out of tune.
                sample +=
                    oscillate(recipe.wave, wrapPhase(phases[u] + modulation), increment, recipe.pulseWidth);
                phases[u] = wrapPhase(phases[u] + increment);
            }
            sample *= unisonGain;
            if (recipe.subOctave > 0.0) {
                sample += recipe.subOctave * tableSine(subPhase);
                subPhase = wrapPhase(subPhase + pitch * 0.5 * dt);
            }
            if (filtered) sample = filter.lowpass(static_cast<float>(sample));
            const double amp = ampStart + (ampEnd - ampStart) * (static_cast<double>(j) / count);
            out[block + j] = static_cast<float>(sample * amp);
        }
        // Each block begins at the amplitude where the last one ended, so there are no steps at
        // block edges.
        ampStart = ampEnd;
    }
    // The release is exponential; a last few milliseconds of linear fade make its end exact.
    const std::size_t fade = std::min<std::size_t>(frames, kSampleRate / 200);
    // Counting backwards, i = 0 is the last sample, which becomes exactly zero.
    for (std::size_t i = 0; i < fade; ++i) out[frames - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

}  // namespace flak::sound
