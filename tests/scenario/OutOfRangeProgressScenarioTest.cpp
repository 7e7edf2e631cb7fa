// A profile whose campaign or level progress lies outside what play can reach (edited by hand,
// or written by a damaged copy): the built flak loads it as the nearest reachable progress, says
// so once, leaves every other key as it was, and plays a battle from it and ends by itself.

#include <map>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

// The profile's entries by key ("i 1234" for "i G_gold 1234"), header and count left out.
std::map<std::string, std::string> entries(const std::string& profile) {
    std::map<std::string, std::string> byKey;
    std::istringstream in(profile);
    std::string type, key, value;
    while (in >> type) {
        if (type == "flak-profile" || type == "end") {
            in >> value;
            continue;
        }
        in >> key >> value;
        byKey[key] = type + " " + value;
    }
    return byKey;
}

class OutOfRangeProgressScenario : public ScenarioFixture {
protected:
    OutOfRangeProgressScenario() : ScenarioFixture("progress-range") {}
};

TEST_F(OutOfRangeProgressScenario, LoadsAsTheNearestReachableProgressAndPlaysABattleToItsEnd) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
    };
    // Three campaigns: 4 means all of them won, anything past it is as good as 4.
    const Case cases[] = {
        {"G_cCopyId", 0, 1},  {"G_cCopyId", -3, 1}, {"G_cCopyId", 99, 4},
        {"G_cPassId", -1, 1}, {"G_cPassId", 0, 1},  {"G_cPassId", 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        std::map<std::string, std::string> start = {
            {"G_new", "b 0"},       {"G_gold", "i 1234"},     {"G_boomb", "i 2"},
            {"G_hp", "i 999"},      {"G_cCopyId", "i 2"},     {"G_cPassId", "i 5"},
            {"G_fightTank", "i 2"}, {"G_Intensify_3", "i 2"}, {"G_equipIds", "s 1_2_3_4_5"},
            {"G_backMusic", "b 0"}, {"G_effectMusic", "b 1"},
        };
        start[c.key] = "i " + std::to_string(c.stored);
        std::string text = "flak-profile 1\n";
        for (const auto& [key, value] : start) text += value.substr(0, 2) + key + value.substr(1) + "\n";
        text += "end " + std::to_string(start.size()) + "\n";
        std::filesystem::create_directories(path("profile"));
        std::ofstream(path("profile/profile.dat")) << text;

        // Started and left on the start screen: the one key is mended, nothing else moves.
        ASSERT_EQ(runFlak("wait 2\n", ""), 0) << output();
        const std::string said = std::string(c.key) + " " + std::to_string(c.stored) + " is out of range";
        EXPECT_EQ(countOf(output(), said), 1) << output();
        EXPECT_TRUE(has(output(), "loaded as " + std::to_string(c.loaded))) << output();
        std::map<std::string, std::string> expected = start;
        expected[c.key] = "i " + std::to_string(c.loaded);
        EXPECT_EQ(entries(profile()), expected) << profile();

        // The mended profile plays: the session pilot finds an open level, and the session ends
        // by itself after the battle (before the script's frames run out).
        const int frameCap = 30000;
        ASSERT_EQ(runFlak("wait " + std::to_string(frameCap) + "\n",
                          "--autoplay-levels 1 --seed 5 --record '" + path("one.rep") + "'"),
                  0)
            << output();
        EXPECT_FALSE(has(output(), "out of range")) << "said once, at the start that mended it";
        const std::string recording = readFile(path("one.rep"));
        const size_t end = recording.rfind("\nend ");
        ASSERT_NE(end, std::string::npos);
        EXPECT_LT(std::atoi(recording.c_str() + end + 5), frameCap) << "it ended by itself";
        EXPECT_EQ(profileInt(profile(), "G_fightTank"), 2) << profile();
    }
}

}  // namespace
