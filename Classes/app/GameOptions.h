#pragma once
// The game's own launch flags, beside the engine's: --autoplay (the battle's pilot fights; the
// rest is the player's) and --autoplay-levels N (the session pilot also plays on through the
// screens for N battles, then the game ends). The engine parses them with its own flags
// (engine::GameFlag) and hands their values here; it reads none of them.

#include <vector>

#include "shell/LaunchOptions.h"

struct GameOptions {
    bool autoplay = false;
    int autoplayLevels = 0;  // 0 = off; N also turns autoplay on

    // The flags, in the order --help lists them; they write into this object, which must
    // outlive the parse. Both play the session, so --replay and --monkey refuse them.
    std::vector<engine::GameFlag> flags();
};
