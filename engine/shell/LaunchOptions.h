#pragma once
// The command line, parsed into plain values. Parsing never prints or exits: it returns false
// with a one-line message, and the caller prints that and usage() and exits with status 2.
// Flags accept "--flag value" and "--flag=value"; a repeated flag keeps its last value.

#include <cstdint>
#include <string>

namespace engine {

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
    bool autoplay = false;   // carried for the game; the engine does not read it
    int autoplayLevels = 0;  // --autoplay-levels N: autoplay on through N battles, then end
    std::string screenshotOnExit;
    std::string frameTimesPath;   // --frame-times: a CSV row per frame; empty = none
    std::string recordPath;       // --record FILE: write the session's replay there
    std::string replayPath;       // --replay FILE: play a recorded session back and verify it
    long long monkeyActions = 0;  // --monkey N: a careless random player's N actions; 0 = none
    double stepLimitSeconds = 0;  // --step-limit S: under the monkey's referee; 0 = not checked

    static bool parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    static std::string usage(const std::string& programName);
};

}  // namespace engine
