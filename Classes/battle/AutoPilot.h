#pragma once
// The battle's self-play for --autoplay: each frame it moves the battle's touch point, as a
// player's finger would, to drive the tank under the nearest aircraft and aim at it, and
// sidesteps an enemy bullet about to land on the tank. It only steers; dialogs and buttons
// are left to the player (or the script). The battle creates it only when the flag is set.

class GameFightLayer;

class AutoPilot {
public:
    // Whether the running application was started with --autoplay.
    static bool isRequested();

    void steer(GameFightLayer& battle);
};
