#pragma once
// The command line, parsed into plain values. Parsing never prints or exits: it returns false
// with a one-line message, and the caller prints that and usage() and exits with status 2.
// Flags accept "--flag value" and "--flag=value"; a repeated flag keeps its last value.
// The game adds flags of its own (GameFlag): they are spelt, parsed and refused like the
// engine's, and their values go to the game alone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One flag of the game's: the engine reads none of its values, it only hands them over.
struct GameFlag {
    std::string name;  // "--name"
    int values = 0;    // 0, 1 or 2 (two values are handed over joined by one space)
    // Takes the value ("" for a flag without one); false when it is malformed, and the parse
    // fails with "bad value 'V' for NAME: expected EXPECTED".
    std::function<bool(const std::string& value)> apply;
    std::string expected;  // what a valid value looks like
    std::string help;      // its lines in usage(), each ending in '\n'
    // The game then plays the session by itself: refused with --replay and --monkey, which take
    // the session from a file or play it themselves.
    bool playsTheSession = false;
};

struct LaunchOptions {
    bool help = false;
    bool version = false;
    int windowWidth = 0;  // pixels; 0 = the backend's default size
    int windowHeight = 0;
    bool fullscreen = false;
    std::string dataDir;    // empty = NAME_DATA_DIR or the per-user directory
    std::string assetsDir;  // empty = NAME_ASSETS_DIR or next to the executable
    bool hasSeed = false;
    uint32_t seed = 0;
    bool headless = false;
    std::string scriptPath;
    int frames = -1;    // steps to run before exiting; -1 = until the game ends
    int levelCopy = 0;  // --level C P: campaign and level, both from 1; 0 = the start screen
    int levelPass = 0;
    bool gamePlaysItself = false;  // a game flag that plays the session was given
    std::string screenshotOnExit;
    std::string frameTimesPath;   // --frame-times: a CSV row per frame; empty = none
    std::string recordPath;       // --record FILE: write the session's replay there
    std::string replayPath;       // --replay FILE: play a recorded session back and verify it
    long long monkeyActions = 0;  // --monkey N: a careless random player's N actions; 0 = none
    double stepLimitSeconds = 0;  // --step-limit S: under the monkey's referee; 0 = not checked

    // The game's flags are looked up after the engine's; their help follows --level's in usage().
    static bool parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error,
                      const std::vector<GameFlag>& gameFlags = {});
    static std::string usage(const std::string& programName, const std::vector<GameFlag>& gameFlags = {});
};

}  // namespace engine
