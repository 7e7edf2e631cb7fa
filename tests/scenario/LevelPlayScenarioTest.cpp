// Plays the first level to victory through the built executable, headless, with --autoplay:
// a fresh profile, the start button, the guide, the waves with the display, the boss warning,
// the boss, and the victory dialog under the card reward; then checks the profile on disk.

#include <iostream>
#include <regex>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class LevelPlayScenario : public ScenarioFixture {
protected:
    // Dumps (and screenshots) are taken every kProbeStep frames over the stretch in which the
    // clock runs out, the sky clears and the boss comes.
    static constexpr int kProbes = 50;
    static constexpr int kProbeStep = 60;

    LevelPlayScenario() : ScenarioFixture("level") {}

    // The script seeds the run itself.
    int play(const std::string& script) { return runFlak(script, "--autoplay"); }
};

TEST_F(LevelPlayScenario, AutoplayWinsTheFirstLevelAndTheVictoryIsCreditedOnce) {
    std::string script =
        "seed 11\n"
        "wait 10\n"
        "tap 480 80\n"  // start: the first-play battle
        "wait 300\n"
        "tap 480 240\n"  // the guide's button
        "wait 600\n"
        "screenshot " +
        path("hud.png") +
        "\n"
        "dump " +
        path("hud.json") +
        "\n"
        "wait 2400\n";
    for (int i = 0; i < kProbes; ++i) {
        // Half-way through a second the blinking warning is fully shown.
        script += "wait " + std::to_string(kProbeStep / 2) + "\n";
        script += "screenshot " + path("probe" + std::to_string(i) + ".png") + "\n";
        script += "wait " + std::to_string(kProbeStep / 2) + "\n";
        script += "dump " + path("probe" + std::to_string(i) + ".json") + "\n";
    }
    script +=
        "wait 3000\n"
        "screenshot " +
        path("victory.png") +
        "\n"
        "dump " +
        path("victory.json") +
        "\n"
        "tap 877 473\n"  // the card reward's close button
        "wait 40\n"
        "screenshot " +
        path("dialog.png") +
        "\n"
        "dump " +
        path("dialog.json") +
        "\n"
        "tap 480 208\n"  // the victory dialog's OK
        "wait 80\n"
        "dump " +
        path("levels.json") + "\n";
    ASSERT_EQ(play(script), 0) << output();

    // Mid-battle: the fight with its display.
    const std::string hud = readFile(path("hud.json"));
    EXPECT_TRUE(has(hud, "\"class\": \"GameFightLayer\"") || has(hud, "\"class\":\"GameFightLayer\""));
    for (const char* part : {"PlaneFighter", "EnemyFighter", "ui/left-top.png", "ui/jindu.png",
                             "ui/icon_bomb.png", "ui/icon_pause.png", "LabelAtlas"})
        EXPECT_TRUE(has(hud, part)) << part;
    EXPECT_FALSE(has(hud, "NewGuildLayer"));  // the guide was dismissed

    // The warning comes, then the boss (tag 1000).
    int warningAt = -1, bossAt = -1;
    for (int i = 0; i < kProbes; ++i) {
        const std::string probe = readFile(path("probe" + std::to_string(i) + ".json"));
        if (warningAt < 0 && has(probe, "ui/warning.png")) warningAt = i;
        if (bossAt < 0 && std::regex_search(probe, std::regex("\"tag\": ?1000"))) bossAt = i;
    }
    ASSERT_GE(warningAt, 0);
    ASSERT_GT(bossAt, warningAt);
    EXPECT_LE(bossAt - warningAt, 4);  // three seconds of warning
    std::cout << "warning in probe " << warningAt << ", boss in probe " << bossAt << "\n";

    // The victory dialog under the card reward, showing the battle's gold.
    const std::string victory = readFile(path("victory.json"));
    EXPECT_TRUE(has(victory, "FightDialog"));
    EXPECT_TRUE(has(victory, "FightOverRewardLayer"));
    std::smatch gold;
    ASSERT_TRUE(std::regex_search(victory, gold, std::regex("获得([0-9]+)金币")));
    const int won = std::stoi(gold[1]);
    EXPECT_GE(won, 50);  // at least the boss's shower

    // Closing the cards uncovers the dialog; its OK leads to the level selection.
    const std::string dialog = readFile(path("dialog.json"));
    EXPECT_TRUE(has(dialog, "FightDialog"));
    EXPECT_FALSE(has(dialog, "FightOverRewardLayer"));
    const std::string levels = readFile(path("levels.json"));
    EXPECT_TRUE(has(levels, "GamePassSelectLayer"));
    EXPECT_FALSE(has(levels, "GameFightLayer"));

    // The profile on disk: gold credited once, progress on to level 2, no longer new.
    const std::string profile = readFile(path("profile/profile.dat"));
    EXPECT_TRUE(has(profile, "i G_gold " + std::to_string(won) + "\n")) << profile;
    EXPECT_TRUE(has(profile, "i G_cPassId 2\n")) << profile;
    EXPECT_TRUE(has(profile, "b G_new 0\n")) << profile;
}

}  // namespace
