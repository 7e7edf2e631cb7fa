#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling, double lookaheadSeconds,
                         double releaseSeconds)
    : m_channels(std::max(1, channels)),
      m_ceiling(ceiling),
      m_window(std::max(1, static_cast<int>(std::lround(lookaheadSeconds * sampleRate)))),
      m_releaseStep(static_cast<float>(1.0 - std::exp(-1.0 / std::max(1.0, releaseSeconds * sampleRate)))),
      m_delay(static_cast<size_t>(m_window) * m_channels, 0.f),
      m_required(m_window, 1.f),
      m_held(m_window, 1.f),
      m_heldSum(m_window) {}

float PeakLimiter::requiredGain(const float* frame) const {
    float peak = 0.f;
    for (int c = 0; c < m_channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    return peak > m_ceiling ? m_ceiling / peak : 1.f;
}

// Each frame's required gain is spread back over the look-ahead window: the envelope is the
// minimum of what the next m_window frames need, released slowly, then averaged over m_window
// frames. Every value in that average is at most what the frame leaving the delay needs, so
// the average is too, and the gain still moves as a ramp rather than a step.
void PeakLimiter::process(float* interleaved, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = interleaved + static_cast<size_t>(f) * m_channels;
        m_required[m_at] = requiredGain(frame);
        const float needed = *std::min_element(m_required.begin(), m_required.end());
        m_releasing = std::min(needed, m_releasing + (1.f - m_releasing) * m_releaseStep);
        m_heldSum += m_releasing - m_held[m_at];
        m_held[m_at] = m_releasing;

        float* in = &m_delay[static_cast<size_t>(m_at) * m_channels];
        std::copy(frame, frame + m_channels, in);
        m_at = (m_at + 1) % m_window;
        if (m_at == 0) {  // keep rounding from creeping into the running sum
            m_heldSum = 0.0;
            for (float held : m_held) m_heldSum += held;
        }
        const float* out = &m_delay[static_cast<size_t>(m_at) * m_channels];
        m_lastGain = std::min(1.f, static_cast<float>(m_heldSum / m_window));
        for (int c = 0; c < m_channels; ++c)
            frame[c] = std::clamp(out[c] * m_lastGain, -m_ceiling, m_ceiling);
    }
}

}  // namespace engine
