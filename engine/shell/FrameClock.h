#pragma once
// Turns real elapsed time into a count of fixed 60 Hz simulation steps, whatever the display
// rate. Counting is exact integer arithmetic (steps due = elapsed * 60 / 1 s), so no rounding
// drift builds up. After a stall at most maxCatchUpSteps are handed out and the rest of the
// backlog is dropped, so a slow frame never snowballs into slower ones.

#include <cstdint>

namespace engine {

class FrameClock {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr int64_t kNanosecondsPerSecond = 1000000000;

    explicit FrameClock(int maxCatchUpSteps = 5);

    // Starts counting from `now`; also used after the background, so the time away is not owed.
    void restart(int64_t now);
    // Steps to run at `now` (0 .. maxCatchUpSteps); they count as taken.
    int takeDueSteps(int64_t now);
    // Time from `now` until the next step falls due (0 if one is due already).
    int64_t nanosecondsUntilNextStep(int64_t now) const { return nanosecondsUntilStep(now, 1); }
    // Time from `now` until the `ahead`-th step not yet taken falls due (0 if it is due already).
    int64_t nanosecondsUntilStep(int64_t now, int64_t ahead) const;
    // Takes the steps due at `now`, at most `limit`, with no catch-up cap and nothing dropped:
    // for steps known to change nothing, which cost nothing to count.
    int64_t takeQuietSteps(int64_t now, int64_t limit);
    // Steps given up after stalls, for diagnostics.
    int64_t droppedSteps() const { return m_dropped; }

private:
    int64_t stepTime(int64_t stepIndex) const;

    int m_maxCatchUp;
    int64_t m_origin = 0;  // the instant step 0 of the current second was due
    int64_t m_taken = 0;   // steps taken since m_origin
    int64_t m_dropped = 0;
};

}  // namespace engine
