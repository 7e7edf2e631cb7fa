/*
 * Turns the command line into a LaunchOptions through a table in which each option has a name, a
 * count of values and a function that checks the text and stores it. parse() joins the engine's
 * table with the game's flags, then walks the arguments: it finds the row, gathers the values into
 * one string and calls the row's function. The first mistake stops the walk with a message built
 * from the row's expected text. usage() writes its help separately from the table, so a new engine
 * option has to be added in both places.
 */
#include "shell/LaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/AppDescription.h"

namespace engine {

namespace {

constexpr int kMaxWindowSide = 16384;

// Accepts plain decimal digits only, so signs, spaces and hex are refused before strtoull, which
// would let a minus sign through. The largest 64-bit number has 20 digits, hence the length limit;
// a 20-digit number that is still too large sets errno. value is written only on success.
bool parseUnsigned(const std::string& text, unsigned long long max, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    errno = 0;
    unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed > max) return false;
    value = parsed;
    return true;
}

// Takes the two values as parse() joins them: "1 3" gives copy 1 and pass 3. Both must be at least
// 1 and fit an int, and out is changed only when both are good.
bool parseLevel(const std::string& text, LaunchOptions& out) {
    const size_t space = text.find(' ');
    unsigned long long copy = 0, pass = 0;
    if (space == std::string::npos || !parseUnsigned(text.substr(0, space), 0x7FFFFFFFull, copy) ||
        !parseUnsigned(text.substr(space + 1), 0x7FFFFFFFull, pass) || copy == 0 || pass == 0) {
        return false;
    }
    out.levelCopy = static_cast<int>(copy);
    out.levelPass = static_cast<int>(pass);
    return true;
}

bool parseWindow(const std::string& text, LaunchOptions& out) {
    // The first x or X splits the text: "1280x720" gives 1280 and 720. In "10x20x30" the second x
    // lands in the height and fails the digit check. Each side must be from 1 to 16384.
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), kMaxWindowSide, w) ||
        !parseUnsigned(text.substr(x + 1), kMaxWindowSide, h) || w == 0 || h == 0) {
        return false;
    }
    out.windowWidth = static_cast<int>(w);
    out.windowHeight = static_cast<int>(h);
    return true;
}

// One row of the option table. The name and expected pointers are borrowed, so the strings behind
// them must outlive the row.
struct Flag {
    const char* name;
    int values;  // 0, 1, or 2 (the two are handed to apply joined by one space)
    // Returns false when the value is malformed; the caller builds the message.
    std::function<bool(LaunchOptions&, const std::string&)> apply;
    const char* expected;  // what a valid value looks like, for the error line
};

const std::vector<Flag>& flags() {
    // Rows that write false or true for the count of values mean 0 or 1; only --level needs the
    // number 2. It is built once, on the first call.
    static const std::vector<Flag> table = {
        {"--help", false, [](LaunchOptions& o, const std::string&) { return o.help = true; }, ""},
        {"-h", false, [](LaunchOptions& o, const std::string&) { return o.help = true; }, ""},
        {"--version", false, [](LaunchOptions& o, const std::string&) { return o.version = true; }, ""},
        {"--window", true, [](LaunchOptions& o, const std::string& v) { return parseWindow(v, o); },
         "WIDTHxHEIGHT in pixels, e.g. 1280x720"},
        {"--fullscreen", false, [](LaunchOptions& o, const std::string&) { return o.fullscreen = true; }, ""},
        {"--data-dir", true,
         [](LaunchOptions& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         },
         "a directory"},
        {"--assets", true,
         [](LaunchOptions& o, const std::string& v) {
             o.assetsDir = v;
             return !v.empty();
         },
         "a directory"},
        {"--seed", true,
         [](LaunchOptions& o, const std::string& v) {
             unsigned long long n = 0;
             if (!parseUnsigned(v, 0xFFFFFFFFull, n)) return false;
             o.seed = static_cast<uint32_t>(n);
             // The separate mark is needed because 0 is a valid seed and so cannot stand for "none
             // given". The assignment also yields the true that reports success.
             return o.hasSeed = true;
         },
         "a number from 0 to 4294967295"},
        {"--headless", false, [](LaunchOptions& o, const std::string&) { return o.headless = true; }, ""},
        {"--script", true,
         [](LaunchOptions& o, const std::string& v) {
             o.scriptPath = v;
             return !v.empty();
         },
         "a script file"},
        {"--frames", true,
         [](LaunchOptions& o, const std::string& v) {
             unsigned long long n = 0;
             // The upper bound is the largest int, so the cast below cannot change the number.
             if (!parseUnsigned(v, 0x7FFFFFFFull, n)) return false;
             o.frames = static_cast<int>(n);
             return true;
         },
         "a number of frames (0 or more)"},
        {"--level", 2, [](LaunchOptions& o, const std::string& v) { return parseLevel(v, o); },
         "a campaign and a level number, e.g. --level 1 3"},
        {"--record", true,
         [](LaunchOptions& o, const std::string& v) {
             o.recordPath = v;
             return !v.empty();
         },
         "a file to write the replay to"},
        {"--monkey", true,
         [](LaunchOptions& o, const std::string& v) {
             unsigned long long n = 0;
             if (!parseUnsigned(v, 1000000000ull, n) || n == 0) return false;
             o.monkeyActions = static_cast<long long>(n);
             return true;
         },
         "a number of actions from 1 to 1000000000"},
        {"--step-limit", true,
         [](LaunchOptions& o, const std::string& v) {
             char* end = nullptr;
             const double seconds = std::strtod(v.c_str(), &end);
             // Text left after the number, as in "5s", is refused. Writing the test as !(seconds >
             // 0.0) also refuses "nan", since comparisons with NaN are false; "inf" falls to the
             // upper bound.
             if (v.empty() || *end != '\0' || !(seconds > 0.0) || seconds > 3600.0) return false;
             o.stepLimitSeconds = seconds;
             return true;
         },
         "a number of seconds above 0, at most 3600"},
        {"--replay", true,
         [](LaunchOptions& o, const std::string& v) {
             o.replayPath = v;
             return !v.empty();
         },
         "a replay file"},
        {"--screenshot-on-exit", true,
         [](LaunchOptions& o, const std::string& v) {
             o.screenshotOnExit = v;
             return !v.empty();
         },
         "a .png file"},
        {"--frame-times", true,
         [](LaunchOptions& o, const std::string& v) {
             o.frameTimesPath = v;
             return !v.empty();
         },
         "a .csv file"},
    };
    return table;
}

// The engine's table with the game's flags after it.
std::vector<Flag> flagsWith(const std::vector<GameFlag>& gameFlags) {
    std::vector<Flag> all = flags();
    for (const GameFlag& g : gameFlags) {
        std::function<bool(const std::string&)> apply = g.apply;
        const bool plays = g.playsTheSession;
        // The name and expected text point into the caller's gameFlags, so the result may be used
        // only while that vector lives unchanged. The function and the plays mark are copied into
        // the lambda instead.
        all.push_back({g.name.c_str(), g.values,
                       [apply, plays](LaunchOptions& o, const std::string& v) {
                           if (!apply || !apply(v)) return false;
                           // Set only after the game has accepted the value, and never cleared
                           // here, so one such flag is enough whatever follows it.
                           if (plays) o.gamePlaysItself = true;
                           return true;
                       },
                       g.expected.c_str()});
    }
    return all;
}

}  // namespace

// Starts from default options, so nothing set in out earlier survives. Arguments are applied from
// left to right, and a repeated option overwrites its earlier value. On false, error holds the
// message and out may already carry the options before the bad one, so it should not be used.
bool LaunchOptions::parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error,
                          const std::vector<GameFlag>& gameFlags) {
    out = LaunchOptions();
    const std::vector<Flag> known = flagsWith(gameFlags);
    for (int i = 1; i < argc; ++i) {
        // A std::string must not be made from a null pointer; a null entry is read as empty text
        // and refused below as an unexpected argument.
        std::string arg = argv[i] ? argv[i] : "";
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        size_t equals = arg.find('=');
        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". Arguments
        // with a single dash are left whole.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        // The scan runs to the end of the table, so if a game flag has the same name as an engine
        // option, the later row, the game's, wins.
        for (const Flag& f : known) {
            if (name == f.name) flag = &f;
        }
        if (!flag) {
            error = arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                           : "unexpected argument '" + arg + "'";
            return false;
        }
        if (flag->values == 0) {
            if (inlineValue) {
                error = "option '" + name + "' takes no value";
                return false;
            }
            flag->apply(out, "");
            continue;
        }
        // One inline text cannot be told apart into two values, so "--level=1 3" is refused even
        // when quoted as a single argument.
        if (inlineValue && flag->values > 1) {
            error = "option '" + name + "' takes its values after a space: " + flag->expected;
            return false;
        }
        if (!inlineValue) {
            for (int n = 0; n < flag->values; ++n) {
                // "--data-dir --headless" is a forgotten value, not a directory called "--headless".
                if (i + 1 >= argc || !argv[i + 1] || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                    error = "option '" + name + "' needs " + (flag->values > 1 ? "values: " : "a value: ") +
                            flag->expected;
                    return false;
                }
                // Moves i past each value so that the outer loop does not read it as an option.
                // For "--level 1 3" the text grows from "1" to "1 3".
                value += (n > 0 ? " " : "") + std::string(argv[++i]);
            }
        }
        // An empty inline value, as in "--script=", gets this far and is left for the row's own
        // function to refuse.
        if (!flag->apply(out, value)) {
            error = "bad value '" + value + "' for " + name + ": expected " + flag->expected;
            return false;
        }
    }
    return true;
}

std::string LaunchOptions::usage(const std::string& programName, const std::vector<GameFlag>& gameFlags) {
    std::string game;
    // The help texts are joined with nothing between them, so each has to bring its own
    // indentation and line end to fit the list below.
    for (const GameFlag& g : gameFlags) game += g.help;
    const AppDescription& app = AppDescription::current();
    return "usage: " + programName +
           " [options]\n"
           "  --help                   show this text and exit\n"
           "  --version                print the version and the digests of the build's tables and art\n"
           "  --window WxH             window size in pixels (default 960x640)\n"
           "  --fullscreen             start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --data-dir DIR           keep the profile in DIR (default: " +
           app.environmentVariable("DATA_DIR") +
           " or the user data "
           "dir)\n"
           "  --assets DIR             read assets from DIR (default: " +
           app.environmentVariable("ASSETS_DIR") +
           " or ./assets beside the "
           "program)\n"
           "  --seed N                 seed the random generator (replayable runs)\n"
           "  --headless               no window and no sound; steps run as fast as possible\n"
           "  --script FILE            play the commands in FILE, then exit\n"
           "  --frames N               run N frames, then exit (with --script: whichever ends first)\n"
           "  --level C P              start in level P of campaign C (through the loading screen)\n" +
           game +
           "  --screenshot-on-exit F   save the last frame to the PNG file F\n"
           "  --frame-times F          write a CSV row per frame to F: frame, screen, step and draw\n"
           "                           microseconds, pictures decoded\n"
           "  --record FILE            record the session (seed, inputs, final state) to FILE\n"
           "  --replay FILE            play a recorded session headless and check it ends the same\n"
           "  --monkey N               a careless random player takes N actions across the game and\n"
           "                           checks the game's rules as it plays (with --seed, --window,\n"
           "                           --headless); it records itself (--record FILE, else a\n"
           "                           temporary file kept only when it finds a fault)\n"
           "  --step-limit S           with --monkey or a monkey's --replay: a step taking more than S\n"
           "                           seconds of processor time is a fault (default: not checked)\n";
}

}  // namespace engine
