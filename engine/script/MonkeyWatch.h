#pragma once
// The monkey's referee: after every step it checks what must hold however the game is played,
// and names the first fault with the step and the screen. The engine's own rules: no screen
// stuck (its MonkeyView progress mark unchanged for kStuckSteps steps while inputs keep coming),
// no missing picture and no text drawn with a font that lacks its characters (both heard from
// the log), and, when a step limit is set (long runs; never in tests, whose machine may be
// loaded), no step longer than it in the main thread's processor time; then the game's
// (MonkeyView::check). A --replay of a monkey's recording runs the same referee, so it stops at
// the same fault.

#include <string>
#include <vector>

#include "script/MonkeyView.h"

namespace engine {

class MonkeyWatch {
public:
    // About 150 s of play: a few hundred of the monkey's actions.
    static constexpr long long kStuckSteps = 9000;

    // stepLimitSeconds 0: a step's time is measured for the summary, never a fault.
    explicit MonkeyWatch(double stepLimitSeconds = 0) : m_stepLimit(stepLimitSeconds) {}
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;

    // Starts listening to the log (for missing pictures and glyphs) and attaches the view.
    void begin(MonkeyView& view);
    // Stops listening.
    void end();

    // The main thread's processor time so far, for timing a step.
    static double threadSeconds();
    // After step number `step` (counted by the application) that took `seconds`: "" or
    // "step N on SCREEN: what is wrong".
    std::string afterStep(MonkeyView& view, long long step, double seconds);

    // The longest step so far and its screen, for the summary: "12.3 ms on GameShopLayer".
    std::string longestStep() const;

    // Whether a log line tells of a picture the player does not see or of missing characters.
    static bool isPictureOrTextFault(const std::string& logLine);

private:
    std::vector<std::string> takeHeard();

    double m_stepLimit = 0;
    bool m_listening = false;
    double m_longest = 0;
    std::string m_longestOn;
    std::string m_mark;
    long long m_markStep = 0;
};

}  // namespace engine
