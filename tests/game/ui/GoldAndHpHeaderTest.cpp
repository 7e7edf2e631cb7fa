// The gold and HP strip: what it shows on entry and how its 0.1 s refresh follows the profile.

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "ui/GameGoldAndHpLayer.h"

namespace {

// Runs the header on an otherwise empty scene and compares its labels with the profile singleton.
// Tests change the profile directly and then advance frames, since the labels catch up through the
// timed refresh.
class GoldAndHpHeaderTest : public hangartest::HangarTest {
protected:
    GameGoldAndHpLayer* showHeader() {
        engine::Scene* scene = runEmptyScene();
        GameGoldAndHpLayer* header = GameGoldAndHpLayer::create();
        scene->addChild(header);
        return header;
    }
    GameDataManager* profile() { return GameDataManager::shareInstance(); }
};

// The stored 999 shows on entry; the refresh then writes the computed HP to the profile as well as
// the label.
TEST_F(GoldAndHpHeaderTest, FreshProfileShowsStoredHpUntilTheFirstRefreshComputesIt) {
    GameGoldAndHpLayer* header = showHeader();
    ASSERT_NE(header->getGoldLabel(), nullptr);
    ASSERT_NE(header->getHpLabel(), nullptr);
    EXPECT_EQ(header->getGoldLabel()->getString(), "0");
    EXPECT_EQ(header->getHpLabel()->getString(), "999");
    EXPECT_EQ(header->getContentSize(), engine::Size(360, 63));

    runFrames(6);  // the first 0.1 s refresh
    const int computed = profile()->getEquipInfoById(1).value.at(0);
    EXPECT_EQ(profile()->getHp(), computed);
    EXPECT_EQ(header->getHpLabel()->getString(), std::to_string(computed));
}

TEST_F(GoldAndHpHeaderTest, GoldSpentAndHpChangesShowWithinATenthOfASecond) {
    profile()->setUserGold(2000);
    GameGoldAndHpLayer* header = showHeader();
    // Lets the first refresh pass before the changes, so the labels checked below must come from a
    // later one.
    runFrames(6);
    profile()->changeGold(-1500);
    profile()->addEquipForId(4);
    profile()->setIntensifyValueWithEquipId(4, 2);
    profile()->setCurrentFightTank(3);
    runFrames(6);

    EXPECT_EQ(header->getGoldLabel()->getString(), "500");
    // The current tank 3 supplies the base HP, and item 4, raised to level 2, adds its attribute
    // at index 1.
    const int expected =
        profile()->getEquipInfoById(3).value.at(0) + profile()->getEquipInfoById(4).attributeValue.at(1);
    EXPECT_EQ(profile()->getHp(), expected);
    EXPECT_EQ(header->getHpLabel()->getString(), std::to_string(expected));
}

TEST_F(GoldAndHpHeaderTest, LeavingTheStageStopsTheRefreshAndDropsTheContent) {
    GameGoldAndHpLayer* header = showHeader();
    // Holds the header alive after removal, so its emptied state can still be inspected.
    engine::RefPtr<GameGoldAndHpLayer> keep(header);
    header->removeFromParent();
    EXPECT_EQ(header->getGoldLabel(), nullptr);
    EXPECT_EQ(header->getChildrenCount(), 0u);
    // Two refresh periods; a refresh still running would replace the stored 999 with the computed
    // HP.
    runFrames(12);
    EXPECT_EQ(profile()->getHp(), 999) << "no refresh off the stage";
}

}  // namespace
