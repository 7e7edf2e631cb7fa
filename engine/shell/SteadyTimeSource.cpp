/*
 * Reads and waits on real time for the main loop; a duration of zero or less returns at once.
 */
#include "shell/SteadyTimeSource.h"

#include <chrono>
#include <thread>

#include "platform/Platform.h"

namespace engine {

int64_t SteadyTimeSource::nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyTimeSource::sleepNanoseconds(int64_t duration) {
    if (duration > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(duration));
}

}  // namespace engine

namespace engine {

void SteadyTimeSource::waitForEventNanoseconds(int64_t duration, Platform& platform) {
    // The platform takes seconds, so 250000000 becomes 0.25. When it returns false, the full
    // duration is slept instead.
    if (duration > 0 && !platform.waitForEvent(static_cast<double>(duration) / 1e9))
        sleepNanoseconds(duration);
}

}  // namespace engine
