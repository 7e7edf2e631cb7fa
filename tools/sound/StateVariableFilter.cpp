/*
 * Turns cutoff and Q into three coefficients and runs samples through two integrator states. A
 * change of setting recalculates the coefficients but keeps the states, so sweeps cause no reset.
 * Every output method advances those states: asking one filter for low and band separately would
 * step it twice per sample.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "AudioClip.h"
#include "Dsp.h"

namespace flak::sound {

StateVariableFilter::StateVariableFilter(double cutoffHz, double q) : cutoff_(cutoffHz), k_(1.0 / q) {
    update();
}

void StateVariableFilter::setCutoff(double cutoffHz) {
    cutoff_ = cutoffHz;
    update();
}

void StateVariableFilter::setQ(double q) {
    k_ = 1.0 / std::max(q, 0.1);
    update();
}

void StateVariableFilter::update() {
    // The tangent blows up at half the sample rate; stopping at 45% lets callers pass swept or
    // key-tracked cutoffs beyond it.
    const double limited = std::clamp(cutoff_, 10.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * limited / kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::process(float input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(input - k_ * v1 - v2)};
}

}  // namespace flak::sound
