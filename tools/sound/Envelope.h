#pragma once

namespace flak::sound {

// Attack-decay-sustain-release amplitude shape, evaluated at a time in seconds since the note
// started. The gate closes after `gate` seconds; release starts from wherever the shape was then.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release)
        : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

    double at(double time, double gate) const;
    // How long the note sounds in total, including the release.
    double length(double gate) const { return gate + release_ * 7.0; }

private:
    double held(double time) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

}  // namespace flak::sound
