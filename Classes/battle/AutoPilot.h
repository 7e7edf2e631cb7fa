#pragma once
// The battle's self-play for --autoplay, playing as a decent player would and only through
// touches: each frame it moves the battle's touch point, as a finger would, to drive the tank
// under the nearest aircraft and aim at it; sidesteps an enemy bullet about to land on the tank;
// drives over pickups lying near it; taps the bomb button (when bombs are in stock) as its hit
// points run low or the sky fills up; and keeps its finger off the display's corners, where a
// real finger would press the buttons or hide the counters. Dialogs are left to the player (or
// the script). The battle creates it only when the flag is set.

#include "base/Geometry.h"

class GameFightLayer;

class AutoPilot {
public:
    // Whether the running application was started with --autoplay.
    static bool isRequested();

    void steer(GameFightLayer& battle);

    // Moves a touch point out of the display's corner areas of a window of `window` points.
    static engine::Vec2 clearOfCorners(const engine::Vec2& point, const engine::Size& window);

private:
    bool wantsBomb(GameFightLayer& battle) const;
    // A press and release at a point in window coordinates, through the touch dispatcher.
    static void tap(const engine::Vec2& point);

    int m_framesSinceBomb = 1 << 20;
};
