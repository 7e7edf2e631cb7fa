// Plays the loop between battles through the built executable, headless: a new player's first
// battle, then a returning player's hangar, an upgrade in the shop, the campaigns, the levels
// and level 1's battle. Each step's tap positions come from the node dump of the run before,
// which replays the same session (same profile, same seed) and stops one screen earlier.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Dumps are searched on their text with the blanks outside strings taken out.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) inString = !inString;
        if (!inString && (c == ' ' || c == '\n' || c == '\t' || c == '\r')) continue;
        out += c;
    }
    return out;
}

int countOf(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

bool has(const std::string& dump, const std::string& needle) {
    return dump.find(needle) != std::string::npos;
}

struct Point {
    double x = -1, y = -1;
};

// Window position of the index-th sprite showing `image`. Images are centred on their buttons,
// so this is where a tap presses the button. The object's worldX/worldY come before its image.
Point imageCentre(const std::string& dump, const std::string& image, int index = 0) {
    size_t at = std::string::npos;
    for (int i = 0; i <= index; ++i) {
        at = dump.find("\"image\":\"" + image + "\"", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    const size_t wx = dump.rfind("\"worldX\":", at);
    const size_t wy = dump.rfind("\"worldY\":", at);
    if (wx == std::string::npos || wy == std::string::npos) return {};
    return {std::atof(dump.c_str() + wx + 9), std::atof(dump.c_str() + wy + 9)};
}

class HangarLoopScenario : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flak-hangar-loop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(m_dir);
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Runs flak headless on the script from the given profile text (empty: a fresh profile),
    // in a profile directory of its own; returns the exit status.
    int play(const std::string& script, const std::string& profileText) {
        std::filesystem::remove_all(path("profile"));
        std::filesystem::create_directories(path("profile"));
        if (!profileText.empty()) std::ofstream(path("profile/profile.dat")) << profileText;
        std::ofstream(path("session.txt")) << script;
        const std::string command = std::string("'") + FLAK_BINARY_DIR +
                                    "/flak' --headless --autoplay --data-dir '" + path("profile") +
                                    "' --seed 11 --script '" + path("session.txt") + "' > '" +
                                    path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dump(const std::string& name) const { return withoutBlanks(readFile(path(name))); }
    std::string profile() const { return readFile(path("profile/profile.dat")); }

    static std::string lines(std::initializer_list<std::string> list) {
        std::string text;
        for (const std::string& line : list) text += line + "\n";
        return text;
    }
    static std::string tapAt(const Point& p) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
    // Shows a screen: a wait for its drop-in and slides, then a screenshot and a dump.
    std::string capture(const std::string& name, int frames = 60) const {
        return lines({"wait " + std::to_string(frames), "screenshot " + path(name + ".png"),
                      "dump " + path(name + ".json")});
    }

    std::string m_dir;
};

TEST_F(HangarLoopScenario, NewPlayerGoesFromTheStartButtonIntoTheFirstBattle) {
    const std::string script =
        lines({"wait 10", "tap 480 80"}) + capture("loading", 60) + capture("battle", 240);
    ASSERT_EQ(play(script, ""), 0) << readFile(path("out.txt"));
    EXPECT_EQ(countOf(dump("loading.json"), "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(dump("battle.json"), "\"class\":\"GameFightLayer\""), 1);
    EXPECT_FALSE(has(dump("battle.json"), "\"class\":\"GameMainScene\""));
}

TEST_F(HangarLoopScenario, ReturningPlayerUpgradesInTheShopAndStartsLevelOneFromTheCampaigns) {
    // The profile the first battle leaves behind: no longer new, with the gold for exactly one
    // upgrade of tank 1.
    const std::string returning = "flak-profile 1\nb G_new 0\ni G_gold 1500\nend 2\n";

    std::string script = lines({"wait 10", "tap 480 80"}) + capture("main", 90);
    ASSERT_EQ(play(script, returning), 0) << readFile(path("out.txt"));
    const std::string main = dump("main.json");
    EXPECT_EQ(countOf(main, "\"class\":\"GameMainScene\""), 1);
    EXPECT_EQ(countOf(main, "\"class\":\"TankCell\""), 3);
    EXPECT_TRUE(has(main, "\"image\":\"ui/new_title_txt01.png\""));
    EXPECT_TRUE(has(main, "\"text\":\"剩余金币：1500金币\""));
    const Point shop = imageCentre(main, "ui/index-menu-ck01.png");
    const Point campaigns = imageCentre(main, "ui/index-menu-zd01.png");
    ASSERT_GT(shop.x, 0);
    ASSERT_GT(campaigns.x, 0);

    script += lines({tapAt(shop)}) + capture("shop");
    ASSERT_EQ(play(script, returning), 0) << readFile(path("out.txt"));
    const std::string shopDump = dump("shop.json");
    EXPECT_EQ(countOf(shopDump, "\"class\":\"GameShopLayer\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"class\":\"ItemSelectCell\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"image\":\"ui/new_changku_box4.png\""), 1);
    EXPECT_EQ(countOf(shopDump, "\"image\":\"ui/new_changku_box3.png\""), 2);
    const Point upgrade = imageCentre(shopDump, "ui/new_button_shengji.png");
    const Point back = imageCentre(shopDump, "ui/index-menu-back01.png");
    ASSERT_GT(upgrade.x, 0);
    ASSERT_GT(back.x, 0);

    script += lines({tapAt(upgrade)}) + capture("upgraded", 10) + lines({tapAt(back)}) +
              capture("main_again") + lines({tapAt(campaigns)}) + capture("campaigns");
    ASSERT_EQ(play(script, returning), 0) << readFile(path("out.txt"));
    const std::string upgraded = dump("upgraded.json");
    EXPECT_EQ(countOf(upgraded, "\"image\":\"tank/tank_a02.png\""), 2)
        << "the grid and the panel's level-2 box";
    EXPECT_TRUE(has(upgraded, "\"text\":\"剩余金币：0金币\""));
    EXPECT_NE(profile().find("i G_Intensify_1 2"), std::string::npos) << profile();
    EXPECT_NE(profile().find("i G_gold 0"), std::string::npos) << profile();
    EXPECT_EQ(countOf(dump("main_again.json"), "\"image\":\"tank/tank_a02.png\""), 2)
        << "the front card and the panel's current box";
    const std::string campaignsDump = dump("campaigns.json");
    EXPECT_EQ(countOf(campaignsDump, "\"class\":\"CopySelectCell\""), 3);
    const Point firstCampaign = imageCentre(campaignsDump, "ui/copy_pic01.png");
    ASSERT_GT(firstCampaign.x, 0);

    script += lines({tapAt(firstCampaign)}) + capture("levels");
    ASSERT_EQ(play(script, returning), 0) << readFile(path("out.txt"));
    const std::string levels = dump("levels.json");
    EXPECT_EQ(countOf(levels, "\"class\":\"PassSelectCell\""), 8);
    EXPECT_EQ(countOf(levels, "\"class\":\"LabelAtlas\""), 1) << "only level 1 is open";
    EXPECT_EQ(countOf(levels, "\"image\":\"ui/guanka-clock02.png\""), 7);
    const Point levelOne = imageCentre(levels, "ui/guanka-box.png");
    ASSERT_GT(levelOne.x, 0);

    script += lines({tapAt(levelOne)}) + capture("level_loading", 30) + capture("level_battle", 240);
    ASSERT_EQ(play(script, returning), 0) << readFile(path("out.txt"));
    EXPECT_EQ(countOf(dump("level_loading.json"), "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(dump("level_battle.json"), "\"class\":\"GameFightLayer\""), 1);
}

}  // namespace
