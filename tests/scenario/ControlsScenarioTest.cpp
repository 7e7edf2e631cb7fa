// Keys and a pad play the game through the built executable, headless: a battle driven only by
// keys (and one only by a virtual pad) moves the tank both ways and drops a bomb; from the start
// screen the keyboard alone reaches the shop, buys a bomb and comes back; a recorded session
// with keys replays and verifies.

#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

// A player past the first battle, with bombs and gold.
const char* const kVeteran = "flak-profile 1\nb G_new 0\ni G_boomb 3\ni G_gold 5000\nend 3\n";

double tankX(const std::string& dump) {
    return numberAfter(dump, dump.find(classMarker("PlaneFighter")), "x");
}

// Whether the node the focus is on shows this image (itself or a picture on it).
bool focusShows(const std::string& dump, const std::string& image) {
    const size_t at = dump.find("\"focused\":true");
    if (at == std::string::npos) return false;
    // Its pictures come after its own keys and before the next button.
    const std::string own = dump.substr(at, dump.find(classMarker("UIButtonObject"), at) - at);
    return has(own, "\"image\":\"" + image + "\"");
}

std::string press(const std::string& key) {
    return lines({"key " + key + " down", "key " + key + " up"});
}

class ControlsScenario : public ScenarioFixture {
protected:
    ControlsScenario() : ScenarioFixture("controls") {}

    int play(const std::string& script, const std::string& flags) {
        std::filesystem::remove_all(path("profile"));
        std::filesystem::create_directories(path("profile"));
        std::ofstream(path("profile/profile.dat")) << kVeteran;
        return runFlak(script, flags);
    }

    // Drives right, then left, then sets off a bomb, with the given inputs; checks what the
    // player sees.
    void driveBothWaysAndBomb(const std::string& right, const std::string& stopRight, const std::string& left,
                              const std::string& stopLeft, const std::string& bomb) {
        const std::string script = lines({"wait 330"}) + capture("arrived", 0) + right +
                                   capture("right", 30) + stopRight + capture("stopped", 10) + left +
                                   capture("left", 60) + stopLeft + bomb + capture("bomb", 3);
        ASSERT_EQ(play(script, "--level 1 1 --seed 5"), 0) << output();
        const double arrived = tankX(dump("arrived.json"));
        const double rightX = tankX(dump("right.json"));
        const double stoppedX = tankX(dump("stopped.json"));
        const double leftX = tankX(dump("left.json"));
        ASSERT_NEAR(arrived, 480, 1) << path("arrived.json");
        // A finger's full speed, 7 points a frame, for the 30 frames the key was down.
        EXPECT_NEAR(rightX - arrived, 7 * 30, 7.5) << path("right.json");
        EXPECT_NEAR(stoppedX, rightX, 7.5) << "let go, the tank stops";
        EXPECT_NEAR(stoppedX - leftX, 7 * 60, 7.5) << path("left.json");
        // The bomb: one fewer in stock, its blast at the middle of the battle.
        const std::string bombed = dump("bomb.json");
        EXPECT_EQ(profileInt(profile(), "G_boomb"), 2) << profile();
        EXPECT_TRUE(has(bombed, "\"text\":\"2\"")) << path("bomb.json");
    }
};

TEST_F(ControlsScenario, KeysAloneDriveTheTankBothWaysAndDropABomb) {
    driveBothWaysAndBomb("key Right down\n", "key Right up\n", "key A down\n", "key A up\n", press("Space"));
}

TEST_F(ControlsScenario, AVirtualPadDrivesTheTankBothWaysAndDropsABomb) {
    driveBothWaysAndBomb("pad dpright down\n", "pad dpright up\n", "pad leftx -32768\n", "pad leftx 0\n",
                         "pad b down\npad b up\n");
}

TEST_F(ControlsScenario, TheKeyboardAloneReachesTheShopBuysABombAndComesBack) {
    // Each step: keys until the focus is on the wanted button (a run per key, as the player
    // looks before pressing again), then Return.
    std::string script = "wait 10\n" + press("Return") + press("Return") + "wait 90\n";
    auto focusOn = [&](const std::string& image, const std::string& key) {
        for (int tries = 0; tries < 16; ++tries) {
            ASSERT_EQ(play(script + capture("step", 1), ""), 0) << output();
            if (focusShows(dump("step.json"), image)) return;
            script += press(key) + "wait 2\n";
        }
        FAIL() << "the focus never reached " << image << ": " << path("step.json");
    };
    focusOn("ui/index-menu-ck01.png", "Tab");
    if (HasFatalFailure()) return;
    script += press("Return") + "wait 90\n";
    // In the shop: the bomb is its first entry; then its buy button.
    focusOn("item/prop_bomb.png", "Tab");
    if (HasFatalFailure()) return;
    script += press("Return") + "wait 10\n";
    focusOn("ui/new_button_buy.png", "Tab");
    if (HasFatalFailure()) return;
    script += press("Return") + "wait 20\n";
    ASSERT_EQ(play(script + capture("bought", 1), ""), 0) << output();
    EXPECT_EQ(profileInt(profile(), "G_boomb"), 4) << profile();
    EXPECT_LT(profileInt(profile(), "G_gold"), 5000) << profile();
    // Back to the hangar: the shop's back button.
    focusOn("ui/index-menu-back01.png", "Tab");
    if (HasFatalFailure()) return;
    script += press("Return") + "wait 90\n";
    ASSERT_EQ(play(script + capture("home", 1), ""), 0) << output();
    EXPECT_EQ(countOf(dump("home.json"), classMarker("GameMainScene")), 1) << path("home.json");
    EXPECT_EQ(countOf(dump("home.json"), classMarker("GameShopLayer")), 0) << path("home.json");
}

TEST_F(ControlsScenario, TheHangarTurnedToAnotherShapeKeepsTheFocusOnTheUpgradeButton) {
    // The hangar is built again for each new window: the ring went back to the screen's first
    // control (the carousel), away from the button the player had picked.
    std::string script = "wait 10\n" + press("Return") + press("Return") + "wait 90\n";
    for (int tries = 0; tries < 16; ++tries) {
        ASSERT_EQ(play(script + capture("picked", 1), ""), 0) << output();
        if (focusShows(dump("picked.json"), "ui/new_button_shengji.png")) break;
        script += press("Tab") + "wait 2\n";
    }
    ASSERT_TRUE(focusShows(dump("picked.json"), "ui/new_button_shengji.png")) << path("picked.json");
    for (const char* shape : {"resize 2340 1080", "resize 800 600", "resize 1080 2340"}) {
        script += std::string(shape) + "\nwait 10\n";
        ASSERT_EQ(play(script + capture("turned", 1), ""), 0) << output();
        EXPECT_TRUE(focusShows(dump("turned.json"), "ui/new_button_shengji.png"))
            << shape << ": " << path("turned.json");
    }
}

TEST_F(ControlsScenario, ASessionPlayedWithKeysAndAPadReplaysAndVerifies) {
    const std::string script =
        lines({"wait 330", "key Right down", "wait 20", "key Right up", "key P down", "key P up", "wait 10",
               "key P down", "key P up", "pad leftx -20000", "wait 30", "pad leftx 0", "key Space down",
               "key Space up", "wait 700"});
    ASSERT_EQ(play(script, "--level 1 1 --seed 5 --record '" + path("keys.flakreplay") + "'"), 0) << output();
    const std::string recording = readFile(path("keys.flakreplay"));
    EXPECT_TRUE(has(recording, " key Right down\n")) << recording.substr(0, 2000);
    EXPECT_TRUE(has(recording, " axis leftx -20000\n"));
    EXPECT_TRUE(has(recording, " check "));
    EXPECT_EQ(flak("--replay '" + path("keys.flakreplay") + "'"), 0) << output();
}

}  // namespace
