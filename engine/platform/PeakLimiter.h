#pragma once
// A look-ahead peak limiter for the final mix: interleaved float samples go in, and what comes
// out never exceeds the ceiling, however many sounds were summed. The gain falls smoothly
// during the look-ahead before a peak (no clipped or squared-off wave) and recovers with the
// release time afterwards. Anything that stays below the ceiling passes through at unity gain,
// only delayed. The output lags the input by latencyFrames(); state carries across calls, so
// the mix may arrive in buffers of any size with the same result. Pure arithmetic, no
// allocation after construction: safe on the audio thread.

#include <vector>

namespace engine {

class PeakLimiter {
public:
    // ceiling as a linear amplitude (1.0 = full scale); times in seconds.
    PeakLimiter(int sampleRate, int channels, float ceiling, double lookaheadSeconds, double releaseSeconds);

    void process(float* interleaved, int frames);

    int latencyFrames() const { return m_window - 1; }
    float ceiling() const { return m_ceiling; }
    // The gain applied to the frame that came out last (1 = untouched).
    float lastGain() const { return m_lastGain; }

private:
    float requiredGain(const float* frame) const;

    int m_channels;
    float m_ceiling;
    int m_window;                   // look-ahead, in frames (at least 1)
    float m_releaseStep;            // how much of the way back to unity the gain recovers per frame
    std::vector<float> m_delay;     // the last m_window frames of input; the oldest goes out next
    std::vector<float> m_required;  // the gain each of the last m_window frames needs
    std::vector<float> m_held;      // the released gain envelope over the same frames
    int m_at = 0;                   // ring position shared by the three buffers above
    float m_releasing = 1.f;
    double m_heldSum;
    float m_lastGain = 1.f;
};

}  // namespace engine
