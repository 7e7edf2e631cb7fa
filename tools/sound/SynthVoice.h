#pragma once

#include <cstdint>
#include <vector>

#include "Envelope.h"

namespace flak::sound {

// What one synthesiser note is made of: oscillators (optionally phase-modulated), a resonant
// low-pass with its own decay, an amplitude envelope, vibrato and an initial pitch drop.
struct VoiceRecipe {
    enum class Wave { kSine, kSaw, kSquare, kTriangle };

    Wave wave = Wave::kSaw;
    int unison = 1;  // detuned copies, spread evenly over `detuneCents`
    double detuneCents = 0.0;
    double subOctave = 0.0;  // level of a sine one octave down
    double pulseWidth = 0.5;

    double fmRatio = 0.0;  // modulator frequency / note frequency; 0 disables FM
    double fmIndex = 0.0;  // peak modulation index
    double fmDecay = 1.0;  // seconds for the index to fall to 1/e

    Envelope amp{0.005, 0.3, 0.7, 0.2};

    double cutoffHz = 20000.0;  // filter floor; 20 kHz or more bypasses it
    double cutoffEnvHz = 0.0;   // added at note start, decaying with `cutoffDecay`
    double cutoffDecay = 0.2;
    double keyTrack = 0.0;  // 1 moves the cutoff with the note's pitch (relative to 220 Hz)
    double q = 0.707;

    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.0;

    double pitchDropSemitones = 0.0;  // starts this far above the note and falls to it
    double pitchDropTime = 0.05;
};

// Renders single notes from a recipe into mono sample vectors.
class SynthVoice {
public:
    // `gate` is how long the key is held in seconds; the result includes the release.
    static std::vector<float> render(const VoiceRecipe& recipe, double hz, double gate, double velocity,
                                     std::uint32_t seed = 1);
};

}  // namespace flak::sound
