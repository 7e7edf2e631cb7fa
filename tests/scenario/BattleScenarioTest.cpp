// Plays a new player's way into the first battle through the built executable, headless:
// start button, loading screen, the tank's entrance, driving to a touch and firing.

#include <cmath>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

const std::string kNotFound;

double firstX(const std::string& dump, const std::string& className) {
    return numberAfter(dump, dump.find(classMarker(className)), "x");
}

// Everything but the frame counter, so two dumps of a frozen fight compare equal.
std::string withoutFrame(std::string dump) {
    const size_t at = dump.find("\"frame\":");
    if (at != std::string::npos) dump.erase(at, dump.find(',', at) + 1 - at);
    return dump;
}

class BattleScenario : public ScenarioFixture {
protected:
    BattleScenario() : ScenarioFixture("battle") {}

    int play(const std::string& script) { return runFlak(script, "--seed 11"); }

    // A fresh profile from the start button to the tank's arrival, with dumps of the loading
    // screen on the way. The start button leads into a 0.5 s fade: the loading screen is on
    // stage from about frame 16 after the tap, and the battle must not come before 2.0 s
    // after that. Returns the script that gets there (closing the first-play guide when it is
    // up), or "" when the run failed.
    std::string intoTheFight() {
        const std::string script =
            "wait 10\n"
            "tap 480 80\n"
            "wait 60\n"
            "screenshot " +
            path("loading.png") +
            "\n"
            "dump " +
            path("loading.json") +
            "\n"
            "wait 75\n"
            "dump " +
            path("still_loading.json") +
            "\n"
            "wait 130\n"
            "dump " +
            path("arrived.json") + "\n";
        if (play(script) != 0) {
            ADD_FAILURE() << output();
            return kNotFound;
        }
        const std::string arrived = dump("arrived.json");
        if (countOf(arrived, classMarker("NewGuildLayer")) == 0) return script;
        const Point close = buttonCentre(arrived, "NewGuildLayer", 0);
        if (close.x < 0) {
            ADD_FAILURE() << "the guide has no button: " << path("arrived.json");
            return kNotFound;
        }
        return script + lines({tapAt(close), "wait 2"});
    }
};

TEST_F(BattleScenario, NewPlayerGoesThroughTheLoadingScreenIntoTheFirstBattle) {
    const std::string start = intoTheFight();
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(play(start +
                   "tap 5 300\n"
                   "wait 80\n"
                   "screenshot " +
                   path("battle.png") +
                   "\n"
                   "dump " +
                   path("battle.json") + "\n"),
              0)
        << output();

    const std::string loading = dump("loading.json");
    EXPECT_EQ(countOf(loading, classMarker("StartFightLayer")), 1) << path("loading.json");
    EXPECT_EQ(countOf(loading, classMarker("GameFightLayer")), 0);
    EXPECT_EQ(countOf(dump("still_loading.json"), classMarker("GameFightLayer")), 0)
        << path("still_loading.json");

    const std::string arrived = dump("arrived.json");
    EXPECT_EQ(countOf(arrived, classMarker("GameFightLayer")), 1) << path("arrived.json");
    EXPECT_EQ(countOf(arrived, classMarker("StartFightLayer")), 0);
    EXPECT_DOUBLE_EQ(firstX(arrived, "PlaneFighter"), 480);

    const std::string battle = dump("battle.json");
    EXPECT_EQ(countOf(battle, classMarker("PlaneFighter")), 1) << path("battle.json");
    EXPECT_DOUBLE_EQ(firstX(battle, "PlaneFighter"), 5);
    EXPECT_GT(countOf(battle, classMarker("GameBullet")), 3);
    EXPECT_NE(battle.find("\"image\":\"scene/pk_background_01_02.png\""), std::string::npos);

    EXPECT_TRUE(isPng(path("loading.png")));
    EXPECT_TRUE(isPng(path("battle.png")));
}

TEST_F(BattleScenario, ExitPromptFreezesTheFightAndCancelResumesIt) {
    const std::string start = intoTheFight();
    ASSERT_FALSE(start.empty());
    const std::string toThePrompt = start +
                                    "tap 900 300\n"
                                    "wait 10\n"
                                    "back\n"
                                    "wait 30\n"
                                    "dump " +
                                    path("held1.json") +
                                    "\n"
                                    "wait 30\n"
                                    "dump " +
                                    path("held2.json") + "\n";
    ASSERT_EQ(play(toThePrompt), 0) << output();
    const std::string held1 = dump("held1.json");
    ASSERT_EQ(countOf(held1, classMarker("GameFightLayer")), 1) << path("held1.json");
    ASSERT_EQ(countOf(held1, "\"tag\":1546"), 1);
    EXPECT_EQ(withoutFrame(held1), withoutFrame(dump("held2.json"))) << "nothing moves under the prompt";
    const double heldX = firstX(held1, "PlaneFighter");
    EXPECT_GT(heldX, 480);
    EXPECT_LT(heldX, 900);

    const Point cancel = buttonCentre(held1, "GameTipDialog", 1);  // confirm, then cancel
    ASSERT_GT(cancel.x, 0) << path("held1.json");
    ASSERT_EQ(play(toThePrompt + lines({tapAt(cancel), "wait 5", "dump " + path("resumed.json")})), 0)
        << output();
    const std::string resumed = dump("resumed.json");
    EXPECT_EQ(countOf(resumed, "\"tag\":1546"), 0) << path("resumed.json");
    const double resumedX = firstX(resumed, "PlaneFighter");
    EXPECT_GT(resumedX, heldX);
    EXPECT_LE(resumedX, heldX + 7 * 6);
}

}  // namespace
