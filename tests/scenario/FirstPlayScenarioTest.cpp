// A new player's first battle played through the built executable, headless and self-playing:
// the guide over the frozen start, the victory, the five-card reward (a pick, the gain message,
// the rest turned over), closing it, and the victory dialog it uncovers. Each step's tap comes
// from the node dump of the run before, which replays the same session (fresh profile, same
// seed) and stops one step earlier.

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class FirstPlayScenario : public ScenarioFixture {
protected:
    FirstPlayScenario() : ScenarioFixture("first-play") {}

    // Plays the script from a fresh profile; returns the exit status.
    int play(const std::string& script) {
        std::filesystem::remove_all(path("profile"));
        return runFlak(script, "--autoplay --seed 11");
    }
};

TEST_F(FirstPlayScenario, GuideThenVictoryThenTheCardRewardAboveTheVictoryDialog) {
    // Start button, the loading screen, the tank's entrance: the guide is up.
    std::string script = lines({"wait 10", "tap 480 80"}) + capture("guide", 280);
    ASSERT_EQ(play(script), 0) << output();
    const std::string guide = dump("guide.json");
    ASSERT_EQ(countOf(guide, "\"class\":\"NewGuildLayer\""), 1) << path("guide.json");
    EXPECT_EQ(countOf(guide, "\"class\":\"NewGuildLayer\",\"tag\":102"), 1);
    EXPECT_EQ(countOf(guide, "\"class\":\"EnemyFighter\""), 0);
    EXPECT_TRUE(isPng(path("guide.png")));

    // The guide's button lets the fight run; the autopilot plays it to the victory, whose
    // card reward waits for the player however long that took.
    const Point guideButton = centreOf(guide, "\"image\":\"ui/new_yindao_button.png\"");
    ASSERT_GT(guideButton.x, 0);
    script += lines({tapAt(guideButton)}) + capture("reward", 9000);
    ASSERT_EQ(play(script), 0) << output();
    const std::string reward = dump("reward.json");
    ASSERT_EQ(countOf(reward, "\"class\":\"FightOverRewardLayer\""), 1) << path("reward.json");
    EXPECT_EQ(countOf(reward, "\"class\":\"FightDialog\""), 1);
    EXPECT_EQ(countOf(reward, "\"class\":\"CardSprite\""), 5);
    EXPECT_EQ(countOf(reward, "\"goldNum\":0"), 5);
    const std::string afterVictory = profile();
    EXPECT_NE(afterVictory.find("b G_new 0"), std::string::npos) << afterVictory;
    EXPECT_EQ(profileInt(afterVictory, "G_Intensify_2"), 1);
    const int goldBeforeCards = profileInt(afterVictory, "G_gold");

    // Pick the middle card: mid-flip, then the gain message once its turn has ended.
    // A card's back is centred on the card's origin, the middle of its tap area.
    const Point middleCard = centreOf(reward, "\"image\":\"ui/new_card.png\"", 2);
    ASSERT_GT(middleCard.x, 0);
    script += lines({tapAt(middleCard)}) + capture("midflip", 10) + capture("message", 25);
    ASSERT_EQ(play(script), 0) << output();
    EXPECT_EQ(countOf(dump("midflip.json"), "\"selected\":true"), 1) << path("midflip.json");
    const std::string message = dump("message.json");
    std::smatch picked;
    ASSERT_TRUE(std::regex_search(message, picked, std::regex("\"cardId\":2,\"goldNum\":([0-9]+)")));
    const int pick = std::stoi(picked[1]);
    EXPECT_TRUE(pick == 1600 || pick == 500) << pick;
    EXPECT_EQ(countOf(message, "\"text\":\"恭喜将军获得：" + std::to_string(pick) + "金币\""), 1)
        << path("message.json");
    EXPECT_EQ(profileInt(profile(), "G_gold"), goldBeforeCards + pick);

    // Confirming turns the other four over; they show the values left and credit nothing.
    const Point ok = centreOf(message, "\"image\":\"ui/button_tishi01.png\"");
    ASSERT_GT(ok.x, 0);
    script += lines({tapAt(ok)}) + capture("opened", 35);
    ASSERT_EQ(play(script), 0) << output();
    const std::string opened = dump("opened.json");
    EXPECT_EQ(countOf(opened, "\"class\":\"GameTipDialog\""), 0);
    std::vector<int> shown;
    const std::regex value("\"goldNum\":([0-9]+)");
    for (auto it = std::sregex_iterator(opened.begin(), opened.end(), value); it != std::sregex_iterator();
         ++it)
        shown.push_back(std::stoi((*it)[1]));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{500, 1600, 8000, 12000, 18000})) << path("opened.json");
    for (int gold : shown) EXPECT_EQ(countOf(opened, "\"text\":\"" + std::to_string(gold) + "\""), 1) << gold;
    EXPECT_EQ(profileInt(profile(), "G_gold"), goldBeforeCards + pick);

    // Closing the box uncovers the victory dialog, which still works: its close button leads
    // to the main screen.
    const Point close = centreOf(opened, "\"image\":\"ui/close.png\"", 1);  // the dialog's is first
    ASSERT_GT(close.x, 0);
    script += lines({tapAt(close)}) + capture("dialog", 5);
    ASSERT_EQ(play(script), 0) << output();
    const std::string dialog = dump("dialog.json");
    EXPECT_EQ(countOf(dialog, "\"class\":\"FightOverRewardLayer\""), 0) << path("dialog.json");
    EXPECT_EQ(countOf(dialog, "\"class\":\"FightDialog\""), 1);
    const Point dialogClose = centreOf(dialog, "\"image\":\"ui/close.png\"");
    ASSERT_GT(dialogClose.x, 0);
    script += lines({tapAt(dialogClose)}) + capture("main", 90);
    ASSERT_EQ(play(script), 0) << output();
    EXPECT_EQ(countOf(dump("main.json"), "\"class\":\"GameMainScene\""), 1) << path("main.json");
    EXPECT_EQ(profileInt(profile(), "G_gold"), goldBeforeCards + pick);
    for (const char* shot : {"reward", "midflip", "message", "opened", "dialog"})
        EXPECT_TRUE(isPng(path(std::string(shot) + ".png"))) << shot;
}

}  // namespace
