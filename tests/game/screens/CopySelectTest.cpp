// The campaign selection: the cards it shows, their difficulty stars, where a card leads, and
// a campaign table shorter than the three cards.

#include <gtest/gtest.h>

#include "game/HangarTestSupport.h"
#include "screens/CopySelectCell.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GamePassSelectLayer.h"

namespace {

using hangartest::allOf;
using hangartest::firstOf;

class CopySelectTest : public hangartest::HangarTest {
protected:
    // Puts the scene on show first, because the cards are then collected from the layer's shared
    // instance.
    std::vector<CopySelectCell*> showCampaigns() {
        show(GameCopySelectLayer::scene());
        return allOf<CopySelectCell>(GameCopySelectLayer::shareInstance());
    }
    // Builds a table with ids 1 to count. The first campaign has difficulty 0 and the rest have 5,
    // which covers both ends of the star row.
    static std::string campaignXml(int count) {
        std::string xml = "<Copys>";
        for (int id = 1; id <= count; ++id) {
            xml += "<Copy><id>" + std::to_string(id) + "</id><copyName>C" + std::to_string(id) +
                   "</copyName><image>copy_pic01.png</image><recommendTank>T</recommendTank><copter>Copter0" +
                   std::to_string(id) + "</copter><difficulty>" + std::to_string(id == 1 ? 0 : 5) +
                   "</difficulty></Copy>";
        }
        return xml + "</Copys>";
    }
};

TEST_F(CopySelectTest, ShowsTheFirstThreeCampaignsAndACardOpensItsLevels) {
    hangartest::OverlayAssets assets;
    // Four campaigns for three places, so the last one must be left out.
    assets.replaceTable("Copy.xml", campaignXml(4));
    std::vector<CopySelectCell*> cards = showCampaigns();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2]->getCopyInfo().id, 3);

    // Difficulty 0: the caption and no star; 5: five stars 20 points apart.
    EXPECT_TRUE(hangartest::spritesShowing(cards[0], "ui/icon_star.png").empty());
    EXPECT_NE(hangartest::labelWithText(cards[0], "难度："), nullptr);
    std::vector<engine::Sprite*> stars = hangartest::spritesShowing(cards[1], "ui/icon_star.png");
    ASSERT_EQ(stars.size(), 5u);
    // Five stars have four gaps between them, and 4 times 20 is 80.
    EXPECT_FLOAT_EQ(stars[4]->getPositionX() - stars[0]->getPositionX(), 80);
    EXPECT_NE(hangartest::labelWithText(cards[1], "推荐：T"), nullptr);

    // Taps the second card, so the level screen must receive campaign 2 and its file name; opening
    // the first campaign regardless would fail.
    tapNode(hangartest::buttonsWithId(cards[1], 2).at(0));
    GamePassSelectLayer* levels = firstOf<GamePassSelectLayer>(running());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getCopyId(), 2);
    EXPECT_EQ(levels->getCopterFile(), "Copter02");
}

TEST_F(CopySelectTest, ShorterCampaignTableShowsWhatThereIs) {
    hangartest::OverlayAssets assets;
    for (int count : {2, 0}) {
        SCOPED_TRACE(count);
        // Clears the scene from the previous round, so the cards counted below come from the new
        // table only.
        director()->reset();
        assets.replaceTable("Copy.xml", campaignXml(count));
        EXPECT_EQ(showCampaigns().size(), static_cast<size_t>(count));
        // Even with no campaigns the table view must exist; it is simply empty.
        EXPECT_NE(GameCopySelectLayer::shareInstance()->getTableView(), nullptr);
    }
}

}  // namespace
