/*
 * Checks how a command line becomes a LaunchOptions: defaults, both spellings of a flag, number
 * limits, error texts and the usage text. The tests with command lines go through the parse()
 * helper, which puts a program name in front and calls LaunchOptions::parse. A refused line
 * returns false and leaves one line of explanation in the error string. Flags that a game adds are
 * passed in as a list of GameFlag and take the same path, handing their values to a callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/LaunchOptions.h"

using engine::LaunchOptions;

namespace {

// The arguments are taken by value because the program name has to be inserted at index 0, as in a
// real argv. Without gameFlags only the engine's own flags are known.
bool parse(std::vector<const char*> args, LaunchOptions& out, std::string& error,
           const std::vector<engine::GameFlag>& gameFlags = {}) {
    args.insert(args.begin(), "flak");
    return LaunchOptions::parse(static_cast<int>(args.size()), args.data(), out, error, gameFlags);
}

TEST(LaunchOptionsTest, NoArgumentsGiveDefaults) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.help || o.fullscreen || o.headless || o.hasSeed || o.gamePlaysItself);
    EXPECT_EQ(o.windowWidth, 0);
    // -1 means that --frames was not given. It can't be confused with a given value, since 0 is
    // accepted and -1 is refused on the command line.
    EXPECT_EQ(o.frames, -1);
    EXPECT_TRUE(o.scriptPath.empty() && o.dataDir.empty() && o.assetsDir.empty());
}

TEST(LaunchOptionsTest, EveryFlagInBothSpellings) {
    LaunchOptions o;
    std::string error;
    // Values arrive either as the next argument or after an equals sign. "--assets=/a b" is a
    // single argument, so the space belongs to the path, and --level takes two arguments after it.
    ASSERT_TRUE(parse({"--help",
                       "--window",
                       "1280x720",
                       "--fullscreen",
                       "--data-dir",
                       "/tmp/d",
                       "--assets=/a b",
                       "--seed",
                       "4294967295",
                       "--headless",
                       "--script=s.txt",
                       "--frames",
                       "0",
                       "--screenshot-on-exit",
                       "out.png",
                       "--level",
                       "2",
                       "07",
                       "--frame-times=times.csv",
                       "--record",
                       "r.rep",
                       "--replay=p.rep",
                       "--monkey=300",
                       "--step-limit",
                       "0.5"},
                      o, error))
        << error;
    EXPECT_TRUE(o.help && o.fullscreen && o.headless && o.hasSeed);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_EQ(o.windowHeight, 720);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a b");
    // The largest 32-bit unsigned value; 4294967296 is among the refused seeds below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.screenshotOnExit, "out.png");
    EXPECT_EQ(o.levelCopy, 2);
    // "07" is read as decimal, leading zero and all.
    EXPECT_EQ(o.levelPass, 7);
    EXPECT_EQ(o.frameTimesPath, "times.csv");
    EXPECT_EQ(o.recordPath, "r.rep");
    EXPECT_EQ(o.replayPath, "p.rep");
    EXPECT_EQ(o.monkeyActions, 300);
    EXPECT_DOUBLE_EQ(o.stepLimitSeconds, 0.5);

    // --frames appears in both spellings, so the later one must win whichever way it is written.
    // The capital X shows that the size separator may be in either case.
    ASSERT_TRUE(parse({"--frames", "5", "--frames=7", "--window=800X600"}, o, error));
    EXPECT_EQ(o.frames, 7) << "last one wins";
    EXPECT_EQ(o.windowWidth, 800);
}

TEST(LaunchOptionsTest, BadCommandLinesAreRefusedWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* messagePart;
    };
    // The messages fall into kinds: unknown option, stray argument, missing value, bad value, and
    // a value where none is allowed. A following word such as --headless is not swallowed as a
    // value, so --data-dir reports a missing one, while "-1" after --seed is taken as the value
    // and then refused. --level needs two values, so its equals form is refused with a hint to use
    // a space.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--window"}, "needs a value"},
        {{"--data-dir", "--headless"}, "needs a value"},
        {{"--window", "1280"}, "bad value '1280' for --window"},
        {{"--window", "0x720"}, "bad value"},
        {{"--window", "1280x-720"}, "bad value"},
        {{"--window", "99999x720"}, "bad value"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--seed", "4294967296"}, "bad value"},
        {{"--seed", "12abc"}, "bad value"},
        {{"--frames", "-1"}, "bad value"},
        {{"--frames", "3000000000"}, "bad value"},
        {{"--frames="}, "bad value '' for --frames"},
        {{"--script="}, "bad value"},
        {{"--headless=yes"}, "takes no value"},
        {{"--level", "1"}, "needs values"},
        {{"--level", "1", "--headless"}, "needs values"},
        {{"--level", "x", "2"}, "bad value 'x 2' for --level"},
        {{"--level", "1", "-3"}, "bad value"},
        {{"--level", "0", "1"}, "bad value"},
        {{"--level=1"}, "after a space"},
        {{"--record"}, "needs a value"},
        {{"--replay="}, "bad value"},
        {{"--monkey", "0"}, "bad value '0' for --monkey"},
        {{"--step-limit", "0"}, "bad value '0' for --step-limit"},
        {{"--step-limit", "1s"}, "bad value"},
        {{"--step-limit", "nan"}, "bad value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        // Only a part of the message is compared, which leaves the rest of the wording free to
        // change.
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(LaunchOptionsTest, EachNumberIsTakenUpToItsLimitAndRefusedOnePast) {
    struct Case {
        std::vector<const char*> args;
        bool accepted;
    };
    // Accepted and refused values sit in pairs around a limit: 16384 for either window side,
    // 2147483647 for --frames and both --level numbers, and 1000000000 for --monkey. The low ends
    // differ too: --monkey starts at 1, while --seed and --frames take 0.
    const Case cases[] = {
        {{"--window", "16384x16384"}, true},
        {{"--window", "16385x640"}, false},
        {{"--window", "960x16385"}, false},
        {{"--window", "1x1"}, true},
        {{"--seed", "0"}, true},
        {{"--frames", "2147483647"}, true},
        {{"--frames", "2147483648"}, false},
        {{"--level", "2147483647", "2147483647"}, true},
        {{"--level", "2147483648", "1"}, false},
        {{"--level", "1", "2147483648"}, false},
        {{"--monkey", "1"}, true},
        {{"--monkey", "1000000000"}, true},
        {{"--monkey", "1000000001"}, false},
        {{"--monkey", "0"}, false},
        {{"--monkey", "-5"}, false},
        // Leading zeros count as digits, up to twenty of them; a longer number is refused unread.
        {{"--frames", "00000000000000000007"}, true},
        {{"--frames", "000000000000000000007"}, false},
        {{"--seed", "99999999999999999999999"}, false},
    };
    for (const Case& c : cases) {
        // Many cases start with the same flag, so the trace shows the whole command line to tell
        // them apart.
        std::string line;
        for (const char* arg : c.args) line += std::string(arg) + " ";
        SCOPED_TRACE(line);
        LaunchOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), c.accepted) << error;
        // A refusal must be about the number itself, not a missing value or an unknown flag, or
        // the case would prove nothing about the limit.
        if (!c.accepted) {
            EXPECT_NE(error.find("bad value"), std::string::npos) << error;
        }
    }
    // The table only shows that the limits are accepted; these lines check that the largest values
    // are also stored unchanged.
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--monkey", "1000000000", "--window", "16384x1", "--frames", "2147483647"}, o, error));
    EXPECT_EQ(o.monkeyActions, 1000000000);
    EXPECT_EQ(o.windowWidth, 16384);
    EXPECT_EQ(o.windowHeight, 1);
    EXPECT_EQ(o.frames, 2147483647);
    ASSERT_TRUE(parse({"--level", "2147483647", "3"}, o, error));
    EXPECT_EQ(o.levelCopy, 2147483647);
    EXPECT_EQ(o.levelPass, 3);
}

TEST(LaunchOptionsTest, UsageNamesEveryFlag) {
    std::string usage = LaunchOptions::usage("flak");
    // This list is kept by hand, so a new engine flag is covered only once it is added here.
    for (const char* flag :
         {"--help", "--version", "--window", "--fullscreen", "--data-dir", "--assets", "--seed", "--headless",
          "--script", "--frames", "--level", "--record", "--replay", "--screenshot-on-exit", "--frame-times",
          "--monkey", "--step-limit"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// A game's flag goes through the engine's parser: both spellings, its values handed over, its
// malformed value refused in the engine's words, its help after --level's; a flag that plays the
// session marks the options so --replay and --monkey can refuse it.
TEST(LaunchOptionsTest, GameFlagsAreParsedLikeTheEngines) {
    // Both callbacks append here through a reference, so the list records which flags were
    // applied, with what value and in what order.
    std::vector<std::string> taken;
    engine::GameFlag quiet;
    quiet.name = "--quiet";
    // quiet takes no values, so v should be empty; the entry "quiet" in the list checked below
    // proves that it was.
    quiet.apply = [&](const std::string& v) {
        taken.push_back("quiet" + v);
        return true;
    };
    quiet.help = "  --quiet                  (game)\n";
    engine::GameFlag rounds;
    rounds.name = "--rounds";
    rounds.values = 1;
    // Returning false is how a game refuses a value. The value is recorded even then, which is why
    // the list is compared before --rounds 4 is tried.
    rounds.apply = [&](const std::string& v) {
        taken.push_back(v);
        return v == "3";
    };
    // This text completes two messages: "expected three" after a bad value and "needs a value:
    // three" when none is given.
    rounds.expected = "three";
    rounds.help = "  --rounds N               (game)\n";
    rounds.playsTheSession = true;
    const std::vector<engine::GameFlag> game = {quiet, rounds};

    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--quiet", "--headless"}, o, error, game)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.gamePlaysItself) << "--quiet does not play the session";
    // Each occurrence calls the callback, so giving the flag twice records "3" twice instead of
    // keeping only the last.
    ASSERT_TRUE(parse({"--rounds=3", "--rounds", "3"}, o, error, game)) << error;
    EXPECT_TRUE(o.gamePlaysItself);
    EXPECT_EQ(taken, (std::vector<std::string>{"quiet", "3", "3"}));

    EXPECT_FALSE(parse({"--rounds", "4"}, o, error, game));
    EXPECT_EQ(error, "bad value '4' for --rounds: expected three");
    EXPECT_FALSE(parse({"--quiet=1"}, o, error, game));
    EXPECT_EQ(error, "option '--quiet' takes no value");
    EXPECT_FALSE(parse({"--rounds"}, o, error, game));
    EXPECT_EQ(error, "option '--rounds' needs a value: three");
    EXPECT_FALSE(parse({"--quiet"}, o, error)) << "unknown without the game's flags";
    EXPECT_EQ(error, "unknown option '--quiet'");

    const std::string usage = LaunchOptions::usage("flak", game);
    const size_t level = usage.find("  --level C P");
    // Searching for both help lines as one string proves that they are printed unchanged, next to
    // each other and in the order of the list.
    const size_t ours = usage.find("  --quiet                  (game)\n  --rounds N               (game)\n");
    ASSERT_NE(ours, std::string::npos) << usage;
    EXPECT_LT(level, ours);
    EXPECT_LT(ours, usage.find("  --screenshot-on-exit"));
}

}  // namespace
