#pragma once

#include <cmath>

// Small stateless helpers shared by every voice: pitch and level conversions and band-limited
// oscillator shapes. Phases are in cycles (0..1).
namespace flak::sound {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

inline double wrapPhase(double phase) {
    return phase - std::floor(phase);
}

// PolyBLEP correction removes most aliasing from the steps of saw and square waves.
inline double polyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double sineWave(double phase) {
    return std::sin(kTwoPi * phase);
}

// Table sine for the inner loops of voices (linear interpolation over 4096 points: error
// below 1e-6, far under 16-bit resolution). `phase` must already be wrapped to [0, 1).
inline double tableSine(double phase) {
    constexpr int kSize = 4096;
    struct Table {
        double values[kSize + 1];
        Table() {
            for (int i = 0; i <= kSize; ++i) values[i] = std::sin(kTwoPi * i / kSize);
        }
    };
    static const Table table;
    const double position = phase * kSize;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    return table.values[index] + (table.values[index + 1] - table.values[index]) * fraction;
}

inline double sawWave(double phase, double increment) {
    return 2.0 * phase - 1.0 - polyBlep(phase, increment);
}

inline double squareWave(double phase, double increment, double width = 0.5) {
    double value = phase < width ? 1.0 : -1.0;
    value += polyBlep(phase, increment);
    value -= polyBlep(wrapPhase(phase + 1.0 - width), increment);
    // A narrow pulse has a DC offset; removed here so an enveloped note does not thump.
    return value - (2.0 * width - 1.0);
}

inline double triangleWave(double phase) {
    return 4.0 * std::fabs(phase - 0.5) - 1.0;
}

// Equal-power pan: -1 is hard left, +1 hard right.
inline float panLeft(double pan) {
    return static_cast<float>(std::cos((pan + 1.0) * kPi / 4.0));
}
inline float panRight(double pan) {
    return static_cast<float>(std::sin((pan + 1.0) * kPi / 4.0));
}

}  // namespace flak::sound
