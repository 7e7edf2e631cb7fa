// Options that do not go together, through the built executable: refused with one line and
// status 2 before anything runs, so no profile is made and no recording is written.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

// Pairs a --replay or --monkey command line with one option it can't take, row by row, and runs
// each row through flak() to check the status, the output and the files left behind. The rows
// share one folder, so a file left by one row fails the rows after it too.
class CommandLineScenario : public ScenarioFixture {
protected:
    CommandLineScenario() : ScenarioFixture("command-line") {}
};

TEST_F(CommandLineScenario, AReplayOrAMonkeyTakesNoOptionThatWouldChangeItsSession) {
    std::ofstream(path("script.txt")) << "wait 1\n";
    std::ofstream(path("session.rep")) << "not read: the options are refused first\n";
    const std::string replay = "--headless --replay '" + path("session.rep") + "' ";
    // Seed, profile folder and recording are already given here, so each monkey row adds just the
    // option that clashes.
    const std::string monkey = "--headless --monkey 5 --seed 1 --data-dir '" + path("profile") +
                               "' --record '" + path("out.rep") + "' ";
    const std::string replayMessage =
        "--replay takes the seed, window, level, profile and inputs from the file; only --assets";
    const std::string monkeyMessage =
        "--monkey plays by itself from the start screen: no --script, --autoplay or --level with it";
    struct Case {
        std::string flags;
        // A reference to one of the two strings above, which must outlive the table.
        const std::string& message;
    };
    const Case cases[] = {
        {replay + "--seed 3", replayMessage},
        {replay + "--window 800x600", replayMessage},
        {replay + "--level 1 2", replayMessage},
        {replay + "--record '" + path("out.rep") + "'", replayMessage},
        {replay + "--frames 10", replayMessage},
        {replay + "--data-dir '" + path("profile") + "'", replayMessage},
        {replay + "--monkey 5", replayMessage},
        {replay + "--autoplay", replayMessage},
        {replay + "--script '" + path("script.txt") + "'", replayMessage},
        {monkey + "--script '" + path("script.txt") + "'", monkeyMessage},
        {monkey + "--autoplay", monkeyMessage},
        {monkey + "--autoplay-levels 2", monkeyMessage},
        {monkey + "--level 1 2", monkeyMessage},
    };
    // A replay given no folder would otherwise use the player's own.
    setenv("FLAK_DATA_DIR", path("profile").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(flak(c.flags), 2);
        const std::string out = output();
        EXPECT_TRUE(has(out, c.message)) << out;
        // One newline means the message stands alone; a usage text after it would raise the count.
        EXPECT_EQ(countOf(out, "\n"), 1) << out;
        // Both --data-dir and FLAK_DATA_DIR name this folder, so one check covers every row.
        EXPECT_FALSE(std::filesystem::exists(path("profile/profile.dat")));
        EXPECT_FALSE(std::filesystem::exists(path("out.rep")));
    }
    // The variable belongs to the whole test process and would reach later tests. The loop's
    // checks are non-fatal, so a failed row still gets here.
    unsetenv("FLAK_DATA_DIR");
}

}  // namespace
