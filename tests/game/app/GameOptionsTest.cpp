// The game's launch flags (--autoplay, --autoplay-levels N) through the engine's parser: the
// spellings, values, refusals and help the player has always had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"

using engine::LaunchOptions;

namespace {

// The tests that parse a command line go through this helper. It puts a program name in front of
// args, because the parser takes an argv-style array, and replaces game with a fresh GameOptions
// so that nothing set by one call can satisfy a check after the next. The game's flags then reach
// the engine's parser through game.flags(), and their results land in game, while the engine's own
// land in out.
bool parse(std::vector<const char*> args, LaunchOptions& out, GameOptions& game, std::string& error) {
    args.insert(args.begin(), "flak");
    game = GameOptions();
    return LaunchOptions::parse(static_cast<int>(args.size()), args.data(), out, error, game.flags());
}

TEST(GameOptionsTest, WithoutTheFlagsThePilotIsNotAskedFor) {
    LaunchOptions o;
    GameOptions game;
    std::string error;
    ASSERT_TRUE(parse({"--headless"}, o, game, error)) << error;
    EXPECT_FALSE(game.autoplay || o.gamePlaysItself);
    EXPECT_EQ(game.autoplayLevels, 0);
}

TEST(GameOptionsTest, TheFlagsAmongTheEnginesInBothSpellings) {
    LaunchOptions o;
    GameOptions game;
    std::string error;
    ASSERT_TRUE(
        parse({"--headless", "--autoplay", "--level", "2", "07", "--autoplay-levels", "20"}, o, game, error))
        << error;
    EXPECT_TRUE(game.autoplay && o.headless && o.gamePlaysItself);
    EXPECT_EQ(game.autoplayLevels, 20);
    // "07" is accepted with its leading zero and read as 7.
    EXPECT_EQ(o.levelPass, 7);

    // Taken up to its limit, refused one past.
    ASSERT_TRUE(parse({"--autoplay-levels", "1"}, o, game, error)) << error;
    ASSERT_TRUE(parse({"--autoplay-levels", "1000000"}, o, game, error)) << error;
    EXPECT_EQ(game.autoplayLevels, 1000000);
    // Only --autoplay-levels was given in this call, and parse() started from a new GameOptions,
    // so the pilot was turned on by the number and not left over from the first command line.
    EXPECT_TRUE(game.autoplay);
    EXPECT_FALSE(parse({"--autoplay-levels", "1000001"}, o, game, error));

    ASSERT_TRUE(parse({"--autoplay-levels=3"}, o, game, error)) << error;
    EXPECT_TRUE(game.autoplay) << "a number of battles turns the pilot on";
    EXPECT_EQ(game.autoplayLevels, 3);
}

TEST(GameOptionsTest, BadValuesAreRefusedWithOneLine) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Messages are matched as substrings, so only the first row spells out the accepted range; the
    // others stop at the part that tells them apart.
    const Case cases[] = {
        {{"--autoplay-levels", "0"},
         "bad value '0' for --autoplay-levels: expected a number of battles from 1 to 1000000"},
        {{"--autoplay-levels", "1000001"}, "bad value '1000001' for --autoplay-levels"},
        {{"--autoplay-levels", "2x"}, "bad value '2x' for --autoplay-levels"},
        {{"--autoplay-levels"}, "option '--autoplay-levels' needs a value"},
        {{"--autoplay=yes"}, "option '--autoplay' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        LaunchOptions o;
        GameOptions game;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, game, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(GameOptionsTest, UsageListsThemAfterLevel) {
    GameOptions game;
    const std::string usage = LaunchOptions::usage("flak", game.flags());
    const size_t level = usage.find("  --level C P");
    const size_t autoplay = usage.find(
        "  --autoplay               let the game play itself (it fights; the rest is yours)\n"
        "  --autoplay-levels N      let it play on through the screens for N battles, then exit\n");
    ASSERT_NE(autoplay, std::string::npos) << usage;
    // A missing --level line fails here too: find() would give npos, which is larger than any real
    // position.
    EXPECT_LT(level, autoplay);
    EXPECT_LT(autoplay, usage.find("  --screenshot-on-exit"));
}

}  // namespace
