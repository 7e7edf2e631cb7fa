#include "shell/MainLoop.h"

#include <algorithm>

#include "platform/Platform.h"

namespace engine {

namespace {

// How long the loop naps while nothing may step (background), between event polls.
constexpr int64_t kIdleNapNanoseconds = 50 * 1000 * 1000;
// The longest wait on a still screen: the steps it skipped are counted on waking, a few at a time.
constexpr int64_t kStillWakeNanoseconds = 250 * 1000 * 1000;

}  // namespace

void MainLoop::setTimeSource(TimeSource* source) {
    m_time = source ? source : &m_steadyTime;
}

void MainLoop::restartClock() {
    m_clock.restart(m_time->nowNanoseconds());
}

int64_t MainLoop::pass(Host& host) {
    if (!host.mayStep()) {
        m_stillAhead = 0;
        host.pollEvents();
        if (host.mayStep()) {
            // Back from the background: the time away is not owed to the game.
            restartClock();
            return 0;
        }
        return kIdleNapNanoseconds;
    }
    const int64_t now = m_time->nowNanoseconds();
    // A still screen counted ahead must be laid out after all: the pictures for its window came
    // in from outside the loop (the page's download), with no input to end the stillness.
    if (m_stillAhead > 0 && host.layoutDue()) m_stillAhead = 0;
    if (m_stillAhead > 0) {
        // A still screen: the steps due change nothing, so they are counted, not run or drawn,
        // until an input arrives or the step that runs something falls due.
        if (host.loopPlatform().takeRedrawRequest()) host.redrawStillFrame();
        const int64_t quiet = m_clock.takeQuietSteps(now, m_stillAhead);
        host.skipStillSteps(quiet);
        m_stillAhead -= quiet;
        if (m_stillAhead > 0 && !host.loopPlatform().hasPendingEvent() && !host.stillInterrupted())
            return std::min(m_clock.nanosecondsUntilStep(now, m_stillAhead + 1), kStillWakeNanoseconds);
        m_stillAhead = 0;
    }
    int due = m_clock.takeDueSteps(now);
    if (due == 0) return m_clock.nanosecondsUntilNextStep(now);
    bool drewLast = false;
    for (int i = 0; i < due && host.isRunning() && host.mayStep(); ++i) {
        if (host.stepLimitReached()) break;
        // Catch-up steps are simulated only; the screen shows the last one.
        host.step(i == due - 1);
        drewLast = i == due - 1;
    }
    if (drewLast && host.isRunning() && host.mayStep()) m_stillAhead = host.stillStepsAhead();
    return 0;
}

void MainLoop::napOrWait(Host& host, int64_t nanoseconds) {
    // Asleep on a still screen, an input must wake the loop at once.
    if (m_stillAhead > 0)
        m_time->waitForEventNanoseconds(nanoseconds, host.loopPlatform());
    else
        m_time->sleepNanoseconds(nanoseconds);
}

void MainLoop::run(Host& host) {
    restartClock();
    m_stillAhead = 0;
    while (host.isRunning() && !host.stepLimitReached()) {
        const int64_t nap = pass(host);
        if (nap > 0) napOrWait(host, nap);
    }
}

}  // namespace engine
