// --autoplay-levels N through the built executable: from a fresh profile the game plays itself
// through the start screen, the first-play battle, the card reward, the result dialogs and the
// level selection into the next levels, and ends by itself after the Nth battle; the session
// is recorded like any other and replays.

#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class SelfPlayScenario : public ScenarioFixture {
protected:
    SelfPlayScenario() : ScenarioFixture("self-play") {}
};

TEST_F(SelfPlayScenario, PlaysThreeBattlesInARowThenEndsAndTheRecordingReplays) {
    const int frameCap = 60000;
    ASSERT_EQ(runFlak("wait " + std::to_string(frameCap) + "\n",
                      "--autoplay-levels 3 --seed 3 --record '" + path("self.rep") + "'"),
              0)
        << output();
    const std::string recording = readFile(path("self.rep"));
    const size_t end = recording.rfind("\nend ");
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(std::atoi(recording.c_str() + end + 5), frameCap) << "it ended by itself";

    // The first battle is over and the pilot went on into the next levels; with this seed it
    // wins all three (levels 1, 2 and 3), so level 4 is open.
    const std::string played = profile();
    EXPECT_TRUE(has(played, "b G_new 0")) << played;
    EXPECT_EQ(profileInt(played, "G_cPassId"), 4) << played;
    EXPECT_GT(profileInt(played, "G_gold"), 0) << played;
    EXPECT_TRUE(has(recording, " press 8 ")) << "the session pilot's own taps are in the recording";

    const std::string command = std::string("'") + FLAK_BINARY_DIR + "/flak' --replay '" + path("self.rep") +
                                "' > '" + path("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output();
}

}  // namespace
