#pragma once
// The real-time loop that drives an application's steps. Steps run on a fixed 60 Hz clock
// counted from a TimeSource (FrameClock): at most kMaxCatchUpSteps are owed after a stall (the
// rest are dropped and counted), catch-up steps are simulated only and the last of a batch is
// drawn. While no step may run (the background, a stopped animation) it naps and polls, and the
// time away is not owed on return. A still screen (the host says how many coming steps change
// nothing) is neither stepped nor drawn: the loop waits for the platform's next event or the
// step where something runs, then has the host count the steps it slept through as still steps,
// so frames, timers, the recording's checks and the frame-times log move on exactly as in a loop
// that stepped all along. Any platform event ends the wait. Headless runs, scripts and tests
// step the host themselves and never enter this loop.

#include <cstdint>

#include "shell/FrameClock.h"
#include "shell/SteadyTimeSource.h"

namespace engine {

class Platform;

class MainLoop {
public:
    static constexpr int kMaxCatchUpSteps = 5;

    // What the loop drives: the application.
    class Host {
    public:
        virtual ~Host() = default;
        // False while no step may run (the background, the director's animation stopped).
        virtual bool mayStep() const = 0;
        // True while the game runs (it has not ended or been quit).
        virtual bool isRunning() const = 0;
        // True when the screen must be laid out again (its pictures came in from outside the
        // loop), so a still screen counted ahead is stepped after all.
        virtual bool layoutDue() const = 0;
        // Something outside the loop (a notice for the player) must be shown: the still screen's
        // skipped steps are counted and the next one runs.
        virtual bool stillInterrupted() const { return false; }
        // True once the steps the launch asked for (--frames) have run.
        virtual bool stepLimitReached() const = 0;
        virtual void pollEvents() = 0;
        // One fixed step, drawn and presented when `draw` is true.
        virtual void step(bool draw) = 0;
        // After a drawn step: coming steps known to change nothing (0: the next one may).
        virtual int64_t stillStepsAhead() = 0;
        // Counts still steps without running or drawing them.
        virtual void skipStillSteps(int64_t steps) = 0;
        // The window lost its picture: the last frame drawn again, without a step.
        virtual void redrawStillFrame() = 0;
        // The platform whose events end a wait on a still screen.
        virtual Platform& loopPlatform() = 0;
    };

    // The time source; not owned; null restores the real clock.
    void setTimeSource(TimeSource* source);
    // Steps are counted afresh from now (start-up, back from the background): nothing is owed.
    void restartClock();
    // Forgets a still screen: the next pass steps (a new session).
    void forgetStillScreen() { m_stillAhead = 0; }
    // Passes and naps until the game ends or the step limit is reached.
    void run(Host& host);
    // One pass without sleeping: polls, runs the steps now due (drawing the last). Returns how
    // long the caller may sleep before the next pass. The browser build calls it once per
    // animation frame, since a page must return to the browser between frames.
    int64_t pass(Host& host);
    // Steps that would have been owed after stalls and were dropped instead.
    int64_t droppedSteps() const { return m_clock.droppedSteps(); }

private:
    // Sleeps until the next pass; on a still screen an input ends the wait early.
    void napOrWait(Host& host, int64_t nanoseconds);

    SteadyTimeSource m_steadyTime;
    TimeSource* m_time = &m_steadyTime;
    FrameClock m_clock{kMaxCatchUpSteps};
    int64_t m_stillAhead = 0;  // coming steps known to change nothing; 0 while the screen moves
};

}  // namespace engine
