/*
 * Drives FrameClock with made-up nanosecond readings, so the results don't depend on real time. A
 * clock is given its origin by restart(), then each takeDueSteps() call hands out the 1/60 s steps
 * that have come due by that reading. Steps beyond the catch-up limit are counted in
 * droppedSteps() rather than handed out later.
 */
#include <gtest/gtest.h>

#include "shell/FrameClock.h"

using engine::FrameClock;

namespace {

constexpr int64_t kSecond = FrameClock::kNanosecondsPerSecond;

// Steps handed out over `seconds` when the loop wakes `hz` times a second.
int stepsAtDisplayRate(FrameClock& clock, int hz, int seconds) {
    int steps = 0;
    for (int64_t frame = 1; frame <= int64_t(hz) * seconds; ++frame) {
        // Multiplying before dividing keeps the rounding from adding up: at 59 Hz, frame 59 lands
        // on exactly one second.
        steps += clock.takeDueSteps(frame * kSecond / hz);
    }
    return steps;
}

TEST(FrameClockTest, SixtyStepsPerSecondAtAnyDisplayRate) {
    for (int hz : {30, 59, 60, 75, 120, 144, 165, 240, 1000}) {
        SCOPED_TRACE(hz);
        FrameClock clock;
        clock.restart(0);
        EXPECT_EQ(stepsAtDisplayRate(clock, hz, 1), 60);
        // No drift over a longer run either.
        FrameClock longRun;
        longRun.restart(0);
        EXPECT_EQ(stepsAtDisplayRate(longRun, hz, 100), 6000);
        EXPECT_EQ(longRun.droppedSteps(), 0);
    }
}

TEST(FrameClockTest, FastDisplayNeverRunsTwoStepsInOneWake) {
    FrameClock clock;
    clock.restart(0);
    for (int64_t frame = 1; frame <= 144; ++frame) {
        // Wakes are about 6.9 ms apart and steps about 16.7 ms, so no two steps can fall due
        // between wakes.
        EXPECT_LE(clock.takeDueSteps(frame * kSecond / 144), 1) << frame;
    }
}

TEST(FrameClockTest, StallCatchesUpAtMostTheLimitAndDropsTheRest) {
    FrameClock clock(5);
    clock.restart(0);
    EXPECT_EQ(clock.takeDueSteps(kSecond), 5);
    EXPECT_EQ(clock.droppedSteps(), 55);
    // The backlog is gone: the next step is a normal 1/60 s later.
    EXPECT_EQ(clock.takeDueSteps(kSecond + kSecond / 120), 0);
    EXPECT_EQ(clock.takeDueSteps(kSecond + kSecond / 60 + 1), 1);
}

TEST(FrameClockTest, ReportsTheWaitUntilTheNextStep) {
    FrameClock clock;
    clock.restart(1000);
    // 1/60 s is 16666666.67 ns, and the deadline rounds up to a whole nanosecond.
    EXPECT_EQ(clock.nanosecondsUntilNextStep(1000), 16666667);
    EXPECT_EQ(clock.takeDueSteps(1000 + 16666666), 0) << "not due a nanosecond early";
    EXPECT_EQ(clock.takeDueSteps(1000 + 16666667), 1);
    // Deadlines are counted from the origin: the second is 2/60 s rounded up, 33333334, not twice
    // 16666667.
    EXPECT_EQ(clock.nanosecondsUntilNextStep(1000 + 16666667), 33333334 - 16666667);
    EXPECT_EQ(clock.nanosecondsUntilNextStep(1000 + 40000000), 0);
}

TEST(FrameClockTest, RestartForgetsTimeSpentInTheBackground) {
    FrameClock clock;
    clock.restart(0);
    EXPECT_EQ(clock.takeDueSteps(kSecond / 60 + 1), 1);
    clock.restart(600 * kSecond);
    EXPECT_EQ(clock.takeDueSteps(600 * kSecond), 0);
    EXPECT_EQ(clock.droppedSteps(), 0);
    // A clock that jumps backwards restarts instead of owing negative steps.
    EXPECT_EQ(clock.takeDueSteps(10), 0);
    // The reading of 10 became the new origin.
    EXPECT_EQ(clock.takeDueSteps(10 + kSecond / 60 + 1), 1);
}

}  // namespace
