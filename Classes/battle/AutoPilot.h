#pragma once
// The battle's self-play for --autoplay, playing as a decent player would and only through
// touches of its own, delivered before each step like every other input (so a recorded
// autoplay session replays without the pilot): once the battle takes touches it presses in the
// middle of the sky and moves that finger to drive the tank under the nearest aircraft and aim
// at it; sidesteps an enemy bullet about to land on the tank; drives over pickups lying near it;
// taps the bomb button with a second finger (when bombs are in stock) as its hit points run low
// or the sky fills up; keeps its finger off the display's corners, where a real finger would
// press the buttons or hide the counters; and lifts its finger while a dialog or the exit
// prompt is up. Dialogs are left to the player (or the script, or SessionPilot).

#include <functional>

#include "base/Geometry.h"
#include "core/InputEvent.h"

class GameFightLayer;

class AutoPilot {
public:
    // Its own touch ids, so a script's or the mouse's touch never stands for the pilot's.
    static constexpr int kTouchId = 9;
    static constexpr int kTapTouchId = 10;

    // Where the pilot wants the battle's touch point now.
    engine::Vec2 aimPoint(GameFightLayer& battle) const;
    // One frame's touches for the live battle, if any, handed to deliver (the application's).
    void play(const std::function<void(const engine::InputEvent&)>& deliver);

    // Moves a touch point out of the display's corner areas of a window of `window` points.
    static engine::Vec2 clearOfCorners(const engine::Vec2& point, const engine::Size& window);

private:
    bool wantsBomb(GameFightLayer& battle) const;

    bool m_down = false;
    engine::Vec2 m_at;
    int m_framesSinceBomb = 1 << 20;
};
