// The level selection: which levels are open and passed for each kind of progress, where the
// boxes sit, what a tap on an open or a locked level does, and the cases the level and
// campaign tables do not cover.

#include <gtest/gtest.h>

#include <string>

#include "battle/StartFightLayer.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/GamePassSelectLayer.h"
#include "screens/PassSelectCell.h"
#include "ui/GameFadebox.h"

namespace {

using hangartest::allOf;
using hangartest::firstOf;

// Compared with the label's text as a whole, so it has to match the screen's message character for
// character.
const char* const kLockedText = "还没有解锁当前关卡！";

// Opens the level selection for a chosen campaign and progress, and reads its cells back.
// showLevels() returns the cells in level order, so index i is level i + 1, and statesOf() packs
// them into one letter per level for comparison with a short string. Taps go to the button inside
// a cell, and the outcome is read either from the running scene or from the message on the layer.
class PassSelectTest : public hangartest::HangarTest {
protected:
    std::vector<PassSelectCell*> showLevels(int copyId, const char* file) {
        show(GamePassSelectLayer::scene(copyId, file));
        return allOf<PassSelectCell>(GamePassSelectLayer::shareInstance());
    }
    // The cell's box is the picture of its button. A cell without a button gives an empty string,
    // which statesOf() turns into '?' when the cell is locked.
    static std::string boxOf(PassSelectCell* cell) {
        UIButtonObject* button = firstOf<UIButtonObject>(cell);
        return button ? button->getImageSprite()->getImageName() : "";
    }
    // 'P' passed, 'O' open (current), 'L' locked, checked against the box, number and padlock.
    static std::string statesOf(const std::vector<PassSelectCell*>& cells) {
        std::string states;
        for (PassSelectCell* cell : cells) {
            const bool number = firstOf<engine::LabelAtlas>(cell) != nullptr;
            const bool padlock = !hangartest::spritesShowing(cell, "ui/guanka-clock02.png").empty();
            // A cell must show exactly one of number and padlock, and the number exactly when it
            // is unlocked. A breach ends the scan with a text that no expected string equals.
            if (number == padlock || number != cell->isUnlocked()) return "inconsistent cell";
            if (!cell->isUnlocked())
                states += boxOf(cell) == "ui/guanka-box.png" ? 'L' : '?';
            else
                states += boxOf(cell) == "ui/guanka-box2.png" ? 'P' : 'O';
        }
        return states;
    }
    GameDataManager* profile() { return GameDataManager::shareInstance(); }
};

TEST_F(PassSelectTest, LockRulesFollowTheProgress) {
    struct Case {
        int copy, pass, opened;
        const char* file;
        const char* states;
    };
    // The progress is a campaign and a level in it, followed by the campaign being looked at. At
    // 1/5 in campaign 1, levels 1 to 4 are passed, 5 is open and 6 to 8 are locked: PPPPOLLL. The
    // level counts only within the current campaign; an earlier one is all passed and a later one
    // all locked, whatever the level.
    const Case cases[] = {
        {1, 1, 1, "Copter01", "OLLLLLLL"},  // fresh profile
        {1, 5, 1, "Copter01", "PPPPOLLL"},
        {2, 1, 1, "Copter01", "PPPPPPPP"},  // a later campaign reached
        {1, 8, 2, "Copter02", "LLLLLLLL"},  // a campaign not reached yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.copy << "/" << c.pass << ", campaign " << c.opened);
        director()->reset();
        profile()->setCurrentCopy(c.copy);
        profile()->setCurrentPass(c.pass);
        const std::vector<PassSelectCell*> cells = showLevels(c.opened, c.file);
        ASSERT_EQ(cells.size(), 8u);
        EXPECT_EQ(statesOf(cells), c.states);
    }
}

TEST_F(PassSelectTest, LevelsFourAndFiveEndTheUpperRowAndStartTheLowerOne) {
    const std::vector<PassSelectCell*> cells = showLevels(1, "Copter01");
    ASSERT_EQ(cells.size(), 8u);
    // Places are measured from the middle of the cells' parent: the upper row 90 above it, the
    // lower 90 below. Level 4 is the fourth column at 300 + 3 * 170 = 810, and level 5 starts
    // again at 300.
    const float h = cells[3]->getParent()->getContentSize().height;
    EXPECT_EQ(cells[3]->getPassId(), 4);
    EXPECT_EQ(cells[3]->getPosition(), engine::Vec2(300 + 3 * 170, h / 2 + 90));
    EXPECT_EQ(cells[4]->getPassId(), 5);
    EXPECT_EQ(cells[4]->getPosition(), engine::Vec2(300, h / 2 - 90));
}

TEST_F(PassSelectTest, OpenLevelStartsItsBattleAndALockedOneOnlySaysSo) {
    // With level 2 current, cells[2] is level 3, the first locked one, and cells[1] is the open
    // level 2.
    profile()->setCurrentPass(2);
    std::vector<PassSelectCell*> cells = showLevels(1, "Copter01");
    tapNode(firstOf<UIButtonObject>(cells[2]));
    GameFadebox* message = firstOf<GameFadebox>(GamePassSelectLayer::shareInstance());
    ASSERT_NE(message, nullptr);
    EXPECT_NE(hangartest::labelWithText(message, kLockedText), nullptr);
    // The same layer is still in the running scene, so the locked tap has not changed the screen.
    EXPECT_EQ(firstOf<GamePassSelectLayer>(running()), GamePassSelectLayer::shareInstance());

    runFrames(300);  // the message is gone
    tapNode(firstOf<UIButtonObject>(cells[1]));
    StartFightLayer* loading = firstOf<StartFightLayer>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getCopterInfo().copyId, 1);
    EXPECT_EQ(loading->getCopterInfo().id, 2);
    EXPECT_FALSE(loading->getCopterInfo().planes.empty());
}

TEST_F(PassSelectTest, LevelMissingFromItsFileIsLockedAndNeverStartsABattle) {
    hangartest::OverlayAssets assets;
    // The replacement has to be in place before the screen reads the table. It holds level 1 only,
    // so levels 2 to 8 have no entry.
    assets.replaceTable("Copter01.xml",
                        "<Copters><Copter><id>1</id><copyId>1</copyId><planes>1</planes><boss>1</boss>"
                        "<scene>1</scene></Copter></Copters>");
    // By progress alone campaign 1 would be all passed, so the padlocks on levels 2 to 8 can come
    // only from their missing entries.
    profile()->setCurrentCopy(2);
    std::vector<PassSelectCell*> cells = showLevels(1, "Copter01");
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_EQ(statesOf(cells), "PLLLLLLL");
    // cells[5] is level 6, one of the missing ones. It answers with a message, as a level locked
    // by progress does.
    tapNode(firstOf<UIButtonObject>(cells[5]));
    EXPECT_EQ(firstOf<StartFightLayer>(running()), nullptr);
    EXPECT_NE(firstOf<GameFadebox>(GamePassSelectLayer::shareInstance()), nullptr);
}

TEST_F(PassSelectTest, ProgressPastTheLastCampaignShowsTheLastOneAllPassed) {
    // After the final level of the final campaign the victory dialog asks for campaign 4,
    // whose level file name the campaign table cannot give.
    profile()->setCurrentCopy(4);
    profile()->setCurrentPass(1);
    // Kept in a named string so that the pointer from c_str() stays valid while the screen is
    // built.
    const std::string file = profile()->getPassXmlByCopyId(4);
    ASSERT_EQ(file, "");
    std::vector<PassSelectCell*> cells = showLevels(4, file.c_str());
    // The request for campaign 4 is brought back to 3 and the file name is replaced to match, so
    // cells and battle agree on the campaign.
    EXPECT_EQ(GamePassSelectLayer::shareInstance()->getCopyId(), 3);
    EXPECT_EQ(GamePassSelectLayer::shareInstance()->getCopterFile(), "Copter03");
    EXPECT_EQ(statesOf(cells), "PPPPPPPP");

    // The battle must carry campaign 3, level 8: the campaign shown, and not the 4 still stored as
    // progress.
    tapNode(firstOf<UIButtonObject>(cells[7]));
    StartFightLayer* loading = firstOf<StartFightLayer>(running());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getCopterInfo().copyId, 3);
    EXPECT_EQ(loading->getCopterInfo().id, 8);
}

}  // namespace
