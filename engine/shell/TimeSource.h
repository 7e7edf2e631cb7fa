#pragma once
// Where the main loop gets real time and how it waits (for a while, or for an event). Injected so the loop's
// pacing can be tested with a simulated clock instead of real sleeps.

#include <cstdint>

namespace engine {

class Platform;

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic nanoseconds; only differences matter.
    virtual int64_t nowNanoseconds() = 0;
    virtual void sleepNanoseconds(int64_t duration) = 0;
    // Waits at most `duration`, ending early when the platform has an event (a still screen
    // waits like this). By default it sleeps the whole time.
    virtual void waitForEventNanoseconds(int64_t duration, Platform&) { sleepNanoseconds(duration); }
};

}  // namespace engine
