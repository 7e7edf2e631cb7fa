// --level C P through the built executable: straight into a level through the loading screen,
// with the profile's own tank; a level or campaign that does not exist is refused with one line.

#include <fstream>
#include <string>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class LevelLaunchScenario : public ScenarioFixture {
protected:
    LevelLaunchScenario() : ScenarioFixture("level-launch") {}
};

TEST_F(LevelLaunchScenario, RefusesWhatTheTablesDoNotHoldWithOneLineAndStatusTwo) {
    struct Case {
        const char* flags;
        const char* message;
    };
    const Case cases[] = {
        {"--level 4 1", "flak: --level: there is no campaign 4 (campaigns: 1 to 3)"},
        {"--level 2 9", "flak: --level: campaign 2 has no level 9 (levels: 1 to 8)"},
        {"--level one 2", "flak: bad value 'one 2' for --level"},
        {"--level 1 2.5", "flak: bad value '1 2.5' for --level"},
        {"--level 0 1", "flak: bad value '0 1' for --level"},
        {"--level 1", "flak: option '--level' needs values"},
        {"--level=1 2", "flak: option '--level' takes its values after a space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(runFlak("wait 1\n", c.flags), 2);
        const std::string out = output();
        EXPECT_EQ(out.rfind(c.message, 0), 0u) << out;
        EXPECT_EQ(countOf(out, "\n"), 1) << out;
    }
}

TEST_F(LevelLaunchScenario, GoesThroughTheLoadingScreenIntoTheLevelWithTheProfilesTank) {
    // A player who fights with tank 3 and has never seen the first battle.
    std::filesystem::create_directories(path("profile"));
    std::ofstream(path("profile/profile.dat")) << "flak-profile 1\ni G_fightTank 3\nend 1\n";
    ASSERT_EQ(runFlak(capture("loading", 30) + capture("battle", 300), "--level 2 4 --seed 3"), 0)
        << output();

    EXPECT_EQ(countOf(dump("loading.json"), classMarker("StartFightLayer")), 1);
    const std::string battle = dump("battle.json");
    ASSERT_EQ(countOf(battle, classMarker("GameFightLayer")), 1) << path("battle.json");
    // Campaign 2 level 4 is fought over background set 3.
    EXPECT_TRUE(has(battle, "\"image\":\"scene/pk_background_03_01.png\"")) << path("battle.json");
    EXPECT_TRUE(has(battle, "\"image\":\"tank/tank_c01.png\"")) << path("battle.json");
    // Not the guided first battle: no guide, no lent tank, and the profile says so.
    EXPECT_EQ(countOf(battle, classMarker("NewGuildLayer")), 0);
    EXPECT_FALSE(has(battle, "\"image\":\"tank/tank_b03.png\""));
    EXPECT_TRUE(has(profile(), "b G_new 0")) << profile();
    EXPECT_TRUE(has(profile(), "s G_equipIds 1_2_3_4_5")) << profile();
    // Its hull is tank 3's with the armour, as the hangar would have reckoned it (420 + 100).
    EXPECT_TRUE(has(battle, "\"class\":\"PlaneFighter\"")) << path("battle.json");
    EXPECT_TRUE(has(battle, "\"hp\":520")) << path("battle.json");
    EXPECT_TRUE(has(profile(), "i G_hp 520")) << profile();
}

}  // namespace
