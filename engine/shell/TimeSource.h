#pragma once
// Where the main loop gets real time and how it waits. Injected so the loop's pacing can be
// tested with a simulated clock instead of real sleeps.

#include <cstdint>

namespace engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic nanoseconds; only differences matter.
    virtual int64_t nowNanoseconds() = 0;
    virtual void sleepNanoseconds(int64_t duration) = 0;
};

}  // namespace engine
