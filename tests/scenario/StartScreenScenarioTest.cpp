// Plays the start of the game through the built executable, headless, from a fresh profile:
// the start screen, the back key there, the first-play loading screen, and its exit prompt.

#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class StartScreenScenario : public ScenarioFixture {
protected:
    StartScreenScenario() : ScenarioFixture("start") {}

    // Each run starts from a fresh profile of its own, in the directory named profile.
    int play(const std::string& script, const std::string& profile) {
        return runFlak(script, "--seed 7", profile);
    }

    // Start screen, back key there, start button, and back on the loading screen.
    std::string upToThePrompt() const {
        return lines({"wait 10", "screenshot " + path("start.png"), "dump " + path("start.json"), "back",
                      "wait 5", "dump " + path("after_back.json"), "tap 480 80", "wait 40", "back", "wait 10",
                      "screenshot " + path("prompt.png"), "dump " + path("prompt.json")});
    }
};

TEST_F(StartScreenScenario, FreshProfileStartScreenThenExitPromptOnTheLoadingScreenAndCancel) {
    // First run: find where the prompt's buttons are.
    ASSERT_EQ(play(upToThePrompt(), "first"), 0) << output();

    const std::string start = dump("start.json");
    EXPECT_EQ(countOf(start, "\"class\":\"GameStartLayer\""), 1);
    EXPECT_EQ(countOf(start, "\"class\":\"UIButtonObject\""), 1);
    EXPECT_EQ(countOf(start, "\"buttonId\":0"), 1);
    EXPECT_NE(start.find("\"image\":\"ui/start_background.png\""), std::string::npos);
    EXPECT_NE(start.find("\"image\":\"ui/playgame.png\""), std::string::npos);
    EXPECT_TRUE(isPng(path("start.png")));

    const std::string afterBack = dump("after_back.json");
    EXPECT_EQ(countOf(afterBack, "\"class\":\"GameTipDialog\""), 0) << "no prompt on the start screen";
    EXPECT_EQ(countOf(afterBack, "\"class\":\"GameStartLayer\""), 1);

    const std::string prompt = dump("prompt.json");
    EXPECT_EQ(countOf(prompt, "\"class\":\"StartFightLayer\""), 1);
    ASSERT_EQ(countOf(prompt, "\"class\":\"GameTipDialog\""), 1);
    EXPECT_NE(prompt.find("\"tag\":1546,\"z\":2147483647"), std::string::npos);
    EXPECT_NE(prompt.find("将军，前线战事吃紧，是否决定退出游戏？"), std::string::npos);
    EXPECT_TRUE(isPng(path("prompt.png")));
    const Point cancel = buttonCentre(prompt, "GameTipDialog", 1);
    ASSERT_GT(cancel.x, 0);

    // Second run: the same session, then a long wait under the prompt, then cancel. The
    // loading screen stays frozen under the prompt and goes on to the battle once it is gone.
    const std::string rest =
        lines({"wait 200", "dump " + path("held.json"), tapAt(cancel), "wait 2",
               "dump " + path("resumed.json"), "wait 200", "dump " + path("later.json")});
    ASSERT_EQ(play(upToThePrompt() + rest, "second"), 0) << output();
    const std::string held = dump("held.json");
    EXPECT_EQ(countOf(held, "\"class\":\"GameTipDialog\""), 1);
    EXPECT_EQ(countOf(held, "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(held, "\"class\":\"GameFightLayer\""), 0);
    const std::string resumed = dump("resumed.json");
    EXPECT_EQ(countOf(resumed, "\"class\":\"GameTipDialog\""), 0);
    EXPECT_EQ(countOf(resumed, "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(dump("later.json"), "\"class\":\"GameFightLayer\""), 1);
}

TEST_F(StartScreenScenario, ConfirmingThePromptEndsTheRunCleanlyWithTheProfileKept) {
    ASSERT_EQ(play(upToThePrompt(), "first"), 0) << output();
    const Point ok = buttonCentre(dump("prompt.json"), "GameTipDialog", 0);
    ASSERT_GT(ok.x, 0);

    const std::string rest = lines({tapAt(ok), "wait 100", "dump " + path("never.json")});
    ASSERT_EQ(play(upToThePrompt() + rest, "second"), 0) << output();
    EXPECT_TRUE(readFile(path("never.json")).empty()) << "the run ended at the confirm";
    EXPECT_NE(readFile(path("second/profile.dat")).find("G_equipIds"), std::string::npos)
        << "the start screen's grants are on disk";
}

}  // namespace
