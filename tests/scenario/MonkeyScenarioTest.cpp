// The careless player (--monkey) through the built executable: fixed seeds at three window
// shapes play across the game without breaking a rule; a broken rule stops it with the step,
// the screen, the seed and the replay, and that replay stops at the same fault.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class MonkeyScenario : public ScenarioFixture {
protected:
    MonkeyScenario() : ScenarioFixture("monkey") {}
};

struct Shape {
    const char* window;
    int seed;
};

class MonkeyShapes : public MonkeyScenario, public ::testing::WithParamInterface<Shape> {};

// A short budget (1500 actions, about 50000 steps, a few seconds) from a fresh profile, with
// keys, a pad and the wheel among its hands: the first battle and its guide, the hangar, the
// shop and a purchase, the settings, the campaigns and levels, the pause menu, the exit prompt,
// a battle of the player's own won, and its card reward.
TEST_P(MonkeyShapes, APlayerWithCarelessHandsBreaksNoRule) {
    const Shape shape = GetParam();
    const int status = flak(std::string("--headless --monkey 1500 --seed ") + std::to_string(shape.seed) +
                            " --window " + shape.window + " --data-dir '" + path("profile") + "'");
    ASSERT_EQ(status, 0) << output();
    const std::string out = output();
    EXPECT_TRUE(has(out, "1500 actions")) << out;
    for (const char* screen :
         {"under NewGuildLayer", "on GameFightLayer under FightPauseLayer", "on GameMainScene\n",
          "on GameShopLayer\n", "on GameSettingLayer\n", "on GameCopySelectLayer\n",
          "on GamePassSelectLayer\n", "on StartFightLayer\n", "under the exit prompt",
          "under FightDialog (victory)", "under FightOverRewardLayer"})
        EXPECT_TRUE(has(out, screen)) << "never reached: " << screen << "\n" << out;
    // It spent gold in the shop or the hangar, and won a battle (counted from the dialogs).
    EXPECT_FALSE(has(out, "monkey: 0 purchases")) << out;
    EXPECT_FALSE(has(out, " 0 victories")) << out;
}

INSTANTIATE_TEST_SUITE_P(Windows, MonkeyShapes,
                         ::testing::Values(Shape{"960x640", 8}, Shape{"2340x1080", 3}, Shape{"800x600", 5}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.window;
                             for (char& c : name)
                                 if (c == 'x') c = '_';
                             return "Window" + name;
                         });

// A returning player with every campaign open and gold to spend: the campaigns and levels past
// the first, defeats as well as victories, and purchases.
TEST_F(MonkeyScenario, AVeteranWithCarelessHandsBreaksNoRuleAndLosesBattlesToo) {
    std::filesystem::create_directories(path("profile"));
    std::ofstream(path("profile/profile.dat"))
        << "flak-profile 1\nb G_new 0\ni G_gold 5000\ni G_cCopyId 3\ni G_cPassId 8\nend 4\n";
    const int status =
        flak("--headless --monkey 1500 --seed 1 --window 1280x720 --data-dir '" + path("profile") + "'");
    ASSERT_EQ(status, 0) << output();
    const std::string out = output();
    for (const char* screen : {"on GameCopySelectLayer\n", "on GamePassSelectLayer\n", "on GameShopLayer\n",
                               "under FightDialog (defeat)", "under FightDialog (victory)"})
        EXPECT_TRUE(has(out, screen)) << "never reached: " << screen << "\n" << out;
    EXPECT_FALSE(has(out, "monkey: 0 purchases")) << out;
}

TEST_F(MonkeyScenario, ABrokenRuleStopsItAndItsReplayStopsAtTheSameFault) {
    // A profile whose gold is below zero: the first step finds it.
    std::filesystem::create_directories(path("profile"));
    std::ofstream(path("profile/profile.dat")) << "flak-profile 1\nb G_new 0\ni G_gold -40\nend 2\n";
    const std::string replay = path("fault.rep");
    const int status = flak("--headless --monkey 200 --seed 9 --data-dir '" + path("profile") +
                            "' --record '" + replay + "'");
    EXPECT_EQ(status, 6) << output();
    const std::string out = output();
    EXPECT_TRUE(has(out, "monkey: step 1 on GameStartLayer: the gold is negative (-40)")) << out;
    EXPECT_TRUE(has(out, "seed 9")) << out;
    EXPECT_TRUE(has(out, "flak --replay " + replay)) << out;
    ASSERT_TRUE(std::filesystem::exists(replay));

    EXPECT_EQ(flak("--replay '" + replay + "'"), 6) << output();
    EXPECT_TRUE(
        has(output(), "the monkey's fault again: step 1 on GameStartLayer: the gold is negative (-40)"))
        << output();
}

TEST_F(MonkeyScenario, WithoutARecordingAskedForAFaultlessRunLeavesNoFileBehind) {
    // The monkey's temporary recording goes to TMPDIR: a folder of this test's own, so other
    // runs in the shared /tmp neither hide nor fake what this one leaves.
    const std::string tmp = path("tmp");
    std::filesystem::create_directories(tmp);
    const char* was = std::getenv("TMPDIR");
    const std::string previous = was ? was : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const int status = flak("--headless --monkey 50 --seed 77 --data-dir '" + path("profile") + "'");
    if (was)
        ::setenv("TMPDIR", previous.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_EQ(status, 0) << output();
    // It did record there while it played, and took the file away at the end.
    EXPECT_TRUE(has(output(), "recording to " + tmp + "/flak-monkey-77-")) << output();
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

}  // namespace
