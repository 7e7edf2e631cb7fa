#pragma once
// Plays a parsed input script against a ScriptHost. Commands run on frame boundaries, in
// order; only `wait` and `tap` advance frames. `tap X Y` is a press, one frame, then a release
// at the same point, so the game sees the press and the release in different frames, as it
// would from a finger. The touch sequence is checked before the first frame runs (no `move` or
// `release` without a `press`, no second `press` while one is down), so a bad script never
// half-plays. Screenshot and dump paths are written where the script says, relative to the
// current directory, and their folders must exist.

#include <string>
#include <vector>

#include "script/ScriptCommand.h"
#include "script/ScriptHost.h"

namespace engine {

class ScriptRunner {
public:
    struct Result {
        bool ok = true;
        std::string message;  // "script:LINE: ..." when !ok
        long long framesRun = 0;
        bool hitFrameLimit = false;
    };

    // Reads and parses a script file; false with a message ("script:LINE: ..." or why the file
    // could not be read).
    static bool load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error);
    // "script:LINE: ..." for the first impossible touch sequence, or "".
    static std::string checkTouchSequence(const std::vector<ScriptCommand>& commands);

    // Runs the commands. frameLimit < 0 means no limit; otherwise the run stops (successfully)
    // once that many frames have run.
    static Result run(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                      long long frameLimit = -1);
};

}  // namespace engine
