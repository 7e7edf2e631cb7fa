// The framed hangar dialog: its drop into view and its title tab.

#include <gtest/gtest.h>

#include "base/RefPtr.h"
#include "game/UiTestSupport.h"
#include "scene/Sprite.h"
#include "ui/GameCommonDialog.h"

namespace {

// Checks the dialog's fall into view and the life of its title tab. The dialog starts its drop
// when it joins a scene, and the tab exists just as long as the dialog is on stage, so the order
// of adding, titling and removing matters.
class GameCommonDialogTest : public uitest::UiTest {};

TEST_F(GameCommonDialogTest, DropsInAndRestsThirtyPointsAboveCentreAfterSevenTenths) {
    engine::Scene* scene = runEmptyScene();
    GameCommonDialog* dialog = GameCommonDialog::create();
    const engine::Size win = director()->getWinSize();
    // It waits one whole window height above the centre, out of sight.
    EXPECT_EQ(dialog->getPosition(), engine::Vec2(win.width / 2, win.height / 2 + win.height));
    scene->addChild(dialog);

    runFrames(18);  // the 0.3 s fall
    // The fall ends 10 points below the resting place; the dialog then rises from 20 to 30 above
    // the centre.
    EXPECT_NEAR(dialog->getPositionY(), win.height / 2 + 20, 1e-3);
    // 18 + 24 = 42 frames make 0.7 s at 60 frames a second.
    runFrames(24);
    EXPECT_NEAR(dialog->getPositionX(), win.width / 2, 1e-3);
    EXPECT_NEAR(dialog->getPositionY(), win.height / 2 + 30, 1e-3);
    EXPECT_EQ(dialog->numberOfRunningActions(), 0u);
}

TEST_F(GameCommonDialogTest, TitleSitsOnTheTabAndASecondTitleReplacesTheFirst) {
    engine::Scene* scene = runEmptyScene();
    // The test's own reference keeps the dialog alive before it joins the scene and after it
    // leaves.
    engine::RefPtr<GameCommonDialog> dialog(GameCommonDialog::create());
    dialog->setTitle("ui/new_title_txt01.png");  // not on stage yet: no tab, nothing happens
    EXPECT_EQ(dialog->getTitleHolder(), nullptr);

    scene->addChild(dialog.get());
    engine::Sprite* tab = dialog->getTitleHolder();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getImageName(), "ui/new_titlebg.png");
    EXPECT_FLOAT_EQ(tab->boundingBox().maxY(), 465 + 8);

    dialog->setTitle("ui/new_title_txt01.png");
    dialog->setTitle("ui/new_title_txt02.png");
    ASSERT_EQ(tab->getChildrenCount(), 1u);
    auto* title = dynamic_cast<engine::Sprite*>(tab->getChildren()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getImageName(), "ui/new_title_txt02.png");
    EXPECT_EQ(title->getPosition(),
              engine::Vec2(tab->getContentSize().width / 2, tab->getContentSize().height / 2 + 10));

    dialog->removeFromParent();
    EXPECT_EQ(dialog->getTitleHolder(), nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

}  // namespace
