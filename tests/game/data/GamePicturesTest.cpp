// The pictures decoded ahead come from the asset manifest: pictures and sheets by their logical
// names, sorted into the hangar's and a battle's.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/GamePictures.h"
#include "game/GameStageTestSupport.h"

namespace {

// The fields of a manifest line are separated by tabs, and the second one is the kind. Only image
// and sheet lines give a picture; comments, blank lines and lines without tabs are passed over.
TEST(GamePictures, TheManifestGivesPicturesAndSheetsByLogicalName) {
    const std::string manifest =
        "# a comment\n"
        "ui/a.png\timage\t10x10\ta button\n"
        "2x/ui/a.png\timage\t10x10\tthe same at 2x\n"
        "wide/ui/bg.png\timage\t10x10\ta wide background\n"
        "effect/x.png\tsheet\t64x64\ta sheet\n"
        "effect/x.plist\tplist\t-\tits frames\n"
        "effect/x.xml\tpack\t-\tits pack\n"
        "no tab here\n"
        "\n";
    // The 2x/ and wide/ entries are left out, so the result holds logical names only, in manifest
    // order. The sheet gives its png, while its plist and pack lines give nothing.
    EXPECT_EQ(GamePictures::parseManifest(manifest), (std::vector<std::string>{"ui/a.png", "effect/x.png"}));
    EXPECT_TRUE(GamePictures::parseManifest("").empty());
}

class ShippedPictures : public gametest::GameStageTest {};

// The lists are checked by sample entries rather than in full, so new art does not break the test.
TEST_F(ShippedPictures, TheHangarAndEachBattleGetTheirOwn) {
    const std::vector<std::string> hangar = GamePictures::hangarPictures();
    // The argument picks the level's background: with 2 the list has pk_background_02 and must not
    // have pk_background_01.
    const std::vector<std::string> battle = GamePictures::battlePictures(2);
    auto has = [](const std::vector<std::string>& list, const std::string& path) {
        return std::find(list.begin(), list.end(), path) != list.end();
    };
    EXPECT_TRUE(has(hangar, "ui/background.png"));
    EXPECT_TRUE(has(hangar, "effect/Loading.png")) << "the loading screen's animation";
    EXPECT_FALSE(has(hangar, "effect/exp01.png"));
    EXPECT_TRUE(has(battle, "scene/pk_background_02_01.png"));
    EXPECT_FALSE(has(battle, "scene/pk_background_01_01.png")) << "another level's background";
    EXPECT_TRUE(has(battle, "effect/exp01.png"));
    EXPECT_TRUE(has(battle, "effect/shouji.png"));
    EXPECT_FALSE(has(battle, "effect/Loading.png"));
}

}  // namespace
