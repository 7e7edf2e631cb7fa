/*
 * Computes a note's level at a given time from a linear attack, an exponential decay and an
 * exponential release.
 */
#include "Envelope.h"

#include <cmath>

namespace flak::sound {

double Envelope::held(double time) const {
    if (time < 0.0) return 0.0;
    if (time < attack_) return time / attack_;
    const double sinceAttack = time - attack_;
    if (decay_ <= 0.0) return sustain_;
    // Exponential fall towards the sustain level, time constant = decay.
    return sustain_ + (1.0 - sustain_) * std::exp(-sinceAttack / decay_);
}

double Envelope::at(double time, double gate) const {
    if (time < gate) return held(time);
    // A gate that closes halfway through the attack releases from 0.5, not from full level.
    const double level = held(gate);
    if (release_ <= 0.0) return 0.0;
    return level * std::exp(-(time - gate) / release_);
}

}  // namespace flak::sound
