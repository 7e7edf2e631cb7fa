#pragma once

namespace flak::sound {

// Two-pole state-variable filter (topology-preserving form): stable under fast cutoff sweeps,
// which the explosion and bass voices rely on. Cutoff in Hz, resonance as Q.
class StateVariableFilter {
public:
    StateVariableFilter(double cutoffHz = 1000.0, double q = 0.707);

    void setCutoff(double cutoffHz);
    void setQ(double q);

    struct Outputs {
        float low;
        float band;
        float high;
    };
    Outputs process(float input);
    float lowpass(float input) { return process(input).low; }
    float bandpass(float input) { return process(input).band; }
    float highpass(float input) { return process(input).high; }

private:
    void update();

    double cutoff_;
    double k_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace flak::sound
