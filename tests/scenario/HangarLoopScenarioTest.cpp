// Plays the whole loop through the built executable, headless, from a fresh profile: the first
// battle won by the autopilot, the hangar, an upgrade in the shop, the campaigns, the levels,
// level 1 won again, and the level selection it leads back to. Each step's tap positions come from the node
// dump of the run before, which replays the same session (same profile, same seed) and stops one screen
// earlier.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

// Window position of the index-th sprite showing image. Images are centred on their buttons,
// so this is where a tap presses the button.
Point imageCentre(const std::string& dump, const std::string& image, int index = 0) {
    return centreOf(dump, "\"image\":\"" + image + "\"", index);
}

class HangarLoopScenario : public ScenarioFixture {
protected:
    HangarLoopScenario() : ScenarioFixture("hangar-loop") {}

    // Runs flak headless on the script from the given profile text (empty: a fresh profile),
    // in a profile directory of its own; returns the exit status.
    int play(const std::string& script, const std::string& profileText) {
        std::filesystem::remove_all(path("profile"));
        std::filesystem::create_directories(path("profile"));
        if (!profileText.empty()) std::ofstream(path("profile/profile.dat")) << profileText;
        return runFlak(script, "--autoplay --seed 20");
    }
};

// The remaining gold an upgrade or buy panel shows, or -1.
int goldShown(const std::string& dump) {
    const std::string needle = "\"text\":\"剩余金币：";
    const size_t at = dump.find(needle);
    return at == std::string::npos ? -1 : std::atoi(dump.c_str() + at + needle.size());
}

TEST_F(HangarLoopScenario, FreshProfileThroughTheFirstBattleTheHangarAndLevelOneToLevelTwoOpen) {
    // The start button sends a new player into the first battle, under its guide.
    std::string script =
        lines({"wait 10"}) + capture("start", 0) + lines({"tap 480 80"}) + capture("guide", 280);
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string guide = dump("guide.json");
    ASSERT_EQ(countOf(guide, "\"class\":\"NewGuildLayer\""), 1) << path("guide.json");
    const Point guideButton = imageCentre(guide, "ui/new_yindao_button.png");
    ASSERT_GT(guideButton.x, 0);

    // The autopilot wins it; the card reward covers the victory dialog.
    script += lines({tapAt(guideButton)}) + capture("reward", 9000);
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string reward = dump("reward.json");
    ASSERT_EQ(countOf(reward, "\"class\":\"FightOverRewardLayer\""), 1) << path("reward.json");
    const Point card = imageCentre(reward, "ui/new_card.png", 2);
    ASSERT_GT(card.x, 0);

    script += lines({tapAt(card)}) + capture("card_message", 35);
    ASSERT_EQ(play(script, ""), 0) << output();
    const Point cardOk = imageCentre(dump("card_message.json"), "ui/button_tishi01.png");
    ASSERT_GT(cardOk.x, 0);

    script += lines({tapAt(cardOk)}) + capture("cards_open", 35);
    ASSERT_EQ(play(script, ""), 0) << output();
    const Point rewardClose =
        imageCentre(dump("cards_open.json"), "ui/close.png", 1);  // the dialog's is first
    ASSERT_GT(rewardClose.x, 0);

    script += lines({tapAt(rewardClose)}) + capture("victory", 5);
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string victory = dump("victory.json");
    ASSERT_EQ(countOf(victory, "\"class\":\"FightDialog\""), 1) << path("victory.json");
    const Point victoryClose = imageCentre(victory, "ui/close.png");
    const Point victoryOk = imageCentre(victory, "ui/new_button_ok.png");
    ASSERT_GT(victoryClose.x, 0);
    ASSERT_GT(victoryOk.x, 0);

    // Closing it leads to the hangar, tank 1 in front.
    script += lines({tapAt(victoryClose)}) + capture("main", 120);
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string main = dump("main.json");
    ASSERT_EQ(countOf(main, "\"class\":\"GameMainScene\""), 1) << path("main.json");
    EXPECT_EQ(countOf(main, "\"class\":\"TankCell\""), 3);
    EXPECT_TRUE(has(main, "\"image\":\"ui/new_title_txt01.png\""));
    const int gold = profileInt(profile(), "G_gold");
    const int upgradePrice = 1500;  // tank 1's first upgrade in the shipped equipment table
    // With this seed the picked card is worth 1600, which with the battle's coins pays for it
    // (a change to what the first battle draws may need another seed).
    ASSERT_GE(gold, upgradePrice) << "the first battle pays for one upgrade";
    EXPECT_EQ(goldShown(main), gold);
    const Point shop = imageCentre(main, "ui/index-menu-ck01.png");
    const Point campaigns = imageCentre(main, "ui/index-menu-zd01.png");
    ASSERT_GT(shop.x, 0);
    ASSERT_GT(campaigns.x, 0);

    script += lines({tapAt(shop)}) + capture("shop");
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string shopDump = dump("shop.json");
    EXPECT_EQ(countOf(shopDump, "\"class\":\"GameShopLayer\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"class\":\"ItemSelectCell\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"image\":\"ui/new_changku_box4.png\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"image\":\"ui/new_changku_box3.png\""), 2);
    const Point upgrade = imageCentre(shopDump, "ui/new_button_shengji.png");
    const Point back = imageCentre(shopDump, "ui/index-menu-back01.png");
    ASSERT_GT(upgrade.x, 0);
    ASSERT_GT(back.x, 0);

    // Upgrade tank 1, back to the hangar, on to the campaigns.
    script += lines({tapAt(upgrade)}) + capture("upgraded", 10) + lines({tapAt(back)}) +
              capture("main_again") + lines({tapAt(campaigns)}) + capture("campaigns");
    ASSERT_EQ(play(script, ""), 0) << output();
    // Gold is compared within one run: a replayed battle may pay a coin or two differently.
    const int goldInShop = goldShown(dump("shop.json"));
    ASSERT_GE(goldInShop, upgradePrice);
    const std::string upgraded = dump("upgraded.json");
    EXPECT_EQ(countOf(upgraded, "\"image\":\"tank/tank_a02.png\""), 2)
        << "the grid and the panel's level-2 box";
    EXPECT_EQ(goldShown(upgraded), goldInShop - upgradePrice);
    EXPECT_EQ(profileInt(profile(), "G_Intensify_1"), 2) << profile();
    EXPECT_EQ(profileInt(profile(), "G_gold"), goldInShop - upgradePrice);
    EXPECT_EQ(countOf(dump("main_again.json"), "\"image\":\"tank/tank_a02.png\""), 2)
        << "the front card and the panel's current box";
    const std::string campaignsDump = dump("campaigns.json");
    EXPECT_EQ(countOf(campaignsDump, "\"class\":\"CopySelectCell\""), 3);
    const Point firstCampaign = imageCentre(campaignsDump, "ui/copy_pic01.png");
    ASSERT_GT(firstCampaign.x, 0);

    script += lines({tapAt(firstCampaign)}) + capture("levels");
    ASSERT_EQ(play(script, ""), 0) << output();
    const std::string levels = dump("levels.json");
    EXPECT_EQ(countOf(levels, "\"class\":\"PassSelectCell\""), 8);
    // The first battle was level 1 of campaign 1, so it is passed and level 2 is open.
    EXPECT_EQ(countOf(levels, "\"class\":\"LabelAtlas\""), 2);
    EXPECT_EQ(countOf(levels, "\"image\":\"ui/guanka-box2.png\""), 1);
    EXPECT_EQ(countOf(levels, "\"image\":\"ui/guanka-clock02.png\""), 6);
    EXPECT_EQ(profileInt(profile(), "G_cPassId"), 2);
    const Point levelOne = imageCentre(levels, "ui/guanka-box2.png");
    ASSERT_GT(levelOne.x, 0);

    // Level 1, played by the autopilot to its victory; the reward and the dialog have the
    // same places as after the first battle.
    script += lines({tapAt(levelOne)}) + capture("level_loading", 30) + capture("level_battle", 300) +
              capture("level_reward", 9000);
    ASSERT_EQ(play(script, ""), 0) << output();
    EXPECT_EQ(countOf(dump("level_loading.json"), "\"class\":\"StartFightLayer\""), 1);
    const std::string battle = dump("level_battle.json");
    EXPECT_EQ(countOf(battle, "\"class\":\"GameFightLayer\""), 1);
    EXPECT_EQ(countOf(battle, "\"class\":\"NewGuildLayer\""), 0);
    ASSERT_EQ(countOf(dump("level_reward.json"), "\"class\":\"FightOverRewardLayer\""), 1)
        << path("level_reward.json");
    EXPECT_EQ(profileInt(profile(), "G_cPassId"), 2) << "winning an earlier level again moves nothing";

    // OK on the victory dialog leads to the level selection of the campaign reached.
    script += lines({tapAt(card), "wait 35", tapAt(cardOk), "wait 35", tapAt(rewardClose)}) +
              capture("level_victory", 5) + lines({tapAt(victoryOk)}) + capture("levels_after", 120);
    ASSERT_EQ(play(script, ""), 0) << output();
    EXPECT_EQ(countOf(dump("level_victory.json"), "\"class\":\"FightDialog\""), 1)
        << path("level_victory.json");
    const std::string after = dump("levels_after.json");
    ASSERT_EQ(countOf(after, "\"class\":\"GamePassSelectLayer\""), 1) << path("levels_after.json");
    EXPECT_EQ(countOf(after, "\"class\":\"LabelAtlas\""), 2) << "levels 1 and 2 open";
    EXPECT_EQ(countOf(after, "\"image\":\"ui/guanka-box2.png\""), 1) << "level 1 passed";
    EXPECT_EQ(countOf(after, "\"image\":\"ui/guanka-clock02.png\""), 6);
    EXPECT_TRUE(has(after, "\"text\":\"2\""));
}

}  // namespace
