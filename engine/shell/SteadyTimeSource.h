#pragma once
// The real clock: std::chrono::steady_clock and a thread sleep.

#include "shell/TimeSource.h"

namespace engine {

class SteadyTimeSource : public TimeSource {
public:
    int64_t nowNanoseconds() override;
    void sleepNanoseconds(int64_t duration) override;
};

}  // namespace engine
