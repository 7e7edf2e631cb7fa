#include "shell/FrameClock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(int maxCatchUpSteps) : m_maxCatchUp(std::max(1, maxCatchUpSteps)) {}

void FrameClock::restart(int64_t now) {
    m_origin = now;
    m_taken = 0;
}

int64_t FrameClock::stepTime(int64_t stepIndex) const {
    // Rounded up, so a step is never reported due before its exact instant.
    return m_origin + (stepIndex * kNanosecondsPerSecond + kStepsPerSecond - 1) / kStepsPerSecond;
}

int FrameClock::takeDueSteps(int64_t now) {
    if (now < m_origin) {
        restart(now);
        return 0;
    }
    int64_t due = (now - m_origin) * kStepsPerSecond / kNanosecondsPerSecond - m_taken;
    if (due > m_maxCatchUp) {
        m_dropped += due - m_maxCatchUp;
        restart(now);
        return m_maxCatchUp;
    }
    m_taken += due;
    // Sixty steps are exactly one second, so moving the origin by whole seconds loses nothing
    // and keeps the products above far from overflowing on long runs.
    while (m_taken >= kStepsPerSecond) {
        m_origin += kNanosecondsPerSecond;
        m_taken -= kStepsPerSecond;
    }
    return static_cast<int>(due);
}

int64_t FrameClock::nanosecondsUntilStep(int64_t now, int64_t ahead) const {
    return std::max<int64_t>(0, stepTime(m_taken + std::max<int64_t>(1, ahead)) - now);
}

int64_t FrameClock::takeQuietSteps(int64_t now, int64_t limit) {
    if (now < m_origin || limit <= 0) return 0;
    const int64_t due = (now - m_origin) * kStepsPerSecond / kNanosecondsPerSecond - m_taken;
    const int64_t taken = std::max<int64_t>(0, std::min(due, limit));
    m_taken += taken;
    while (m_taken >= kStepsPerSecond) {
        m_origin += kNanosecondsPerSecond;
        m_taken -= kStepsPerSecond;
    }
    return taken;
}

}  // namespace engine
