// The faults the monkey found, each as the session that shows it, named after the fault: a
// script of the circumstances, or the monkey's own recording of the run that found it.

#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class MonkeyFaults : public ScenarioFixture {
protected:
    MonkeyFaults() : ScenarioFixture("monkey-faults") {}
};

// The window turned from a wide phone's shape to 4:3 in the middle of a fight: the battle was
// rebuilt as a hangar screen is, which dropped the tank and every enemy and crashed on the next
// step. Now the fight goes on, its display keeps to the corners of the new window and its
// dialogs to its middle.
TEST_F(MonkeyFaults, AWindowResizedInBattleKeepsTheFightAndItsDisplayInTheWindow) {
    const int status =
        runFlak(lines({"wait 400", "resize 800 600", "wait 120", "dump " + path("after.json"), "background",
                       "foreground", "wait 30", "resize 2340 1080", "wait 5", "dump " + path("paused.json")}),
                "--seed 3 --level 1 1 --window 2340x1080");
    ASSERT_EQ(status, 0) << output();
    const std::string after = dump("after.json");
    EXPECT_EQ(countOf(after, classMarker("PlaneFighter")), 1);
    EXPECT_GE(countOf(after, classMarker("EnemyFighter")), 1);
    // 800x600 is 960 x 720 points: the pause button in the top right corner, the bomb bottom left.
    const Point pause = centreOf(after, "\"image\":\"ui/icon_pause.png\"");
    EXPECT_GT(pause.x, 860);
    EXPECT_LT(pause.x, 960);
    EXPECT_GT(pause.y, 620);
    EXPECT_LT(pause.y, 720);
    const Point bomb = centreOf(after, "\"image\":\"ui/icon_bomb.png\"");
    EXPECT_GE(bomb.x, 0);
    EXPECT_LT(bomb.x, 150);

    // The pause menu opened in the 4:3 window stays in the middle of the wide one (1386 points).
    const std::string paused = dump("paused.json");
    const Point resume = centreOf(paused, "\"image\":\"ui/button_05.png\"");
    EXPECT_NEAR(resume.x, 1386 / 2.0, 30);
    EXPECT_GT(resume.y, 200);
    EXPECT_LT(resume.y, 440);
}

// The monkey's own runs that found a fault, cut to a little past it and recorded with the fault
// mended (tests/scenario/data/monkey-faults/NAME.monkey gives the run, scripts/record-replays
// records it again): each replays to its recorded end under the monkey's rules. With the fault
// back, the replay stops at it (the monkey's rule broken again) or plays differently.
struct FaultReplay {
    const char* test;
    const char* file;
};

class MonkeyFaultReplays : public MonkeyFaults, public ::testing::WithParamInterface<FaultReplay> {};

TEST_P(MonkeyFaultReplays, PlaysToItsEndWithNoRuleBroken) {
    const std::string file = std::string(FLAK_TEST_DATA_DIR) + "/monkey-faults/" + GetParam().file + ".rep";
    EXPECT_EQ(flak("--replay '" + file + "'"), 0)
        << output()
        << "If the game now plays differently on purpose, record it again (scripts/record-replays) and "
           "check that the unmended build still stops at the fault.";
    EXPECT_EQ(output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Found, MonkeyFaultReplays,
    ::testing::Values(FaultReplay{"TheCardRewardDroppingInFollowsTheResizedWindow",
                                  "reward-box-left-by-a-resized-window"},
                      FaultReplay{"TheBackKeyAsTheLoadingScreenHandsOverDoesNotFreezeTheFade",
                                  "back-key-as-the-loading-screen-hands-over"}),
    [](const ::testing::TestParamInfo<FaultReplay>& info) { return std::string(info.param.test); });

}  // namespace
