#pragma once
// The real clock: std::chrono::steady_clock, a thread sleep and the platform's event wait.

#include "shell/TimeSource.h"

namespace engine {

class SteadyTimeSource : public TimeSource {
public:
    int64_t nowNanoseconds() override;
    void sleepNanoseconds(int64_t duration) override;
    // The window system's own wait where the platform has one, else a sleep.
    void waitForEventNanoseconds(int64_t duration, Platform& platform) override;
};

}  // namespace engine
