#pragma once
// Parses a whole input script before anything runs, so a typo on line 40 never leaves a
// half-played session. One command per line; blank lines and lines whose first non-blank
// character is '#' are ignored. Errors read "script:LINE: message".
//
//   wait N            run N frames (0 or more)
//   tap X Y           press at (X, Y), run one frame, release there
//   press X Y | move X Y | release X Y
//   back | background | foreground
//   seed N            reseed the random generator (0 .. 4294967295)
//   resize W H        the window becomes W x H pixels (as a player resizing it or turning the
//                     phone); the screen is laid out again in the next frame
//   screenshot F.png  save what the player sees; the path is the rest of the line
//   dump F            write the running scene's node tree as JSON; the path is the rest of the line

#include <string>
#include <vector>

#include "script/ScriptCommand.h"

namespace engine {

class ScriptParser {
public:
    // A `wait` longer than this is a typo, not a plan (about 46 hours of play).
    static constexpr int kMaxWaitFrames = 10000000;
    // The largest window side a script may ask for, as --window allows.
    static constexpr int kMaxWindowPixels = 16384;

    static bool parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace engine
