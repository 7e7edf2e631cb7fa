// The hangar: what it opens with, the carousel driving title and panel, the deploy rules, the
// item slots and the menu bar's ways out.

#include <gtest/gtest.h>

#include <string>

#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GameMainScene.h"
#include "screens/GameSettingLayer.h"
#include "screens/GameShopLayer.h"
#include "screens/TankCell.h"
#include "screens/TankInfoCell.h"
#include "screens/TankView.h"
#include "ui/GameCommonDialog.h"

namespace {

using hangartest::buttonShowing;
using hangartest::firstOf;

// Drives the hangar screen through simulated touches and checks what it then shows and what the
// profile then holds. A test sets up the profile, calls showMain(), swipes or taps, and reads the
// result back through the lookup helpers. titleOf() and panelOf() both go through dialogOf(), so
// the layer has to carry its dialog before either is called. The helpers search the node tree
// afresh on each call, which lets the same expression be used before and after a tap that swaps
// the title or the panel.
class MainSceneTest : public hangartest::HangarTest {
protected:
    // The scene is shown first and the layer is then taken from shareInstance(), because scene()
    // hands back the enclosing scene and not the layer the tests need.
    GameMainScene* showMain() {
        show(GameMainScene::scene());
        return GameMainScene::shareInstance();
    }
    static GameCommonDialog* dialogOf(GameMainScene* main) {
        return dynamic_cast<GameCommonDialog*>(main->getChildByTag(GameMainScene::kDialogTag));
    }
    // The title is the child with tag 1 of the dialog's title holder. Without such a child the
    // result is an empty string, so a comparison fails with a readable message.
    static std::string titleOf(GameMainScene* main) {
        engine::Node* title = dialogOf(main)->getTitleHolder()->getChildByTag(1);
        return title ? static_cast<engine::Sprite*>(title)->getImageName() : "";
    }
    // Returns null when the holder is absent or holds no TankInfoCell. The pointer should not be
    // kept across a tap, since an equipment slot changes which item the panel stands for.
    static TankInfoCell* panelOf(GameMainScene* main) {
        engine::Node* holder = dialogOf(main)->getChildByTag(GameMainScene::kInfoPanelTag);
        return holder ? firstOf<TankInfoCell>(holder) : nullptr;
    }
    // A swipe across the carousel, then the 0.6 s turn.
    static void swipeCarousel(float dx) {
        // Only the x changes between press and release: -120 goes from 300 to 180 and brings tank
        // 3 forward from tank 1, +120 goes to 420 and brings tank 2. At 60 frames a second the 0.6
        // s turn takes 36 frames, so 40 leave a small margin before anything is read.
        press(engine::Vec2(300, 350));
        runFrames(1);
        release(engine::Vec2(300 + dx, 350));
        runFrames(40);
    }
    void tapDeploy(GameMainScene* main) { tapNode(buttonShowing(main, "ui/new_index_chuzhan.png")); }
    GameDataManager* profile() { return GameDataManager::shareInstance(); }
};

// The mark is visible here because tank 1 is both the tank in view and the one a fresh profile
// fights with.
TEST_F(MainSceneTest, FreshProfileOpensAtTankOneWithItsTitlePanelAndMark) {
    GameMainScene* main = showMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getShowTankId(), 1);
    EXPECT_EQ(titleOf(main), "ui/new_title_txt01.png");
    ASSERT_NE(panelOf(main), nullptr);
    EXPECT_EQ(panelOf(main)->getItemId(), 1);
    EXPECT_EQ(panelOf(main)->getShowType(), 1);
    ASSERT_NE(main->getFightMark(), nullptr);
    EXPECT_TRUE(main->getFightMark()->isVisible());
}

TEST_F(MainSceneTest, SlotsShowOwnedEquipmentAtItsLevelAndTheBombCountOnEntry) {
    // The profile has to be filled in before showMain(), since the slots take their values on
    // entry. Item 5 is the missile: level 2 gives the picture ending in 02. Armour, item 4, is
    // left out so that exactly one slot shows the empty picture.
    profile()->addEquipForId(5);
    profile()->setIntensifyValueWithEquipId(5, 2);
    profile()->setBoombNum(4);
    GameMainScene* main = showMain();
    EXPECT_EQ(hangartest::spritesShowing(main, "item/prop_daodan02.png").size(), 1u);
    EXPECT_EQ(hangartest::spritesShowing(main, "ui/prop_no.png").size(), 1u) << "armour not owned";
    EXPECT_NE(hangartest::labelWithText(main, "4"), nullptr);

    // Read once: a later change is not shown until the screen is entered again.
    profile()->setBoombNum(5);
    runFrames(10);
    EXPECT_EQ(hangartest::labelWithText(main, "5"), nullptr);

    // Each slot stands 10 points right of the one before.
    UIButtonObject* missile = hangartest::buttonsWithId(main, 1).at(0);
    // The slot buttons are found by button id, 1 for the missile and 2 for the armour. These are
    // not the item ids, which are 5 and 4.
    UIButtonObject* armour = hangartest::buttonsWithId(main, 2).at(0);
    EXPECT_FLOAT_EQ(armour->getPositionX(), missile->getPositionX() + missile->getContentSize().width + 10);
}

TEST_F(MainSceneTest, SwipingToTankThreeThenDeployingMakesItTheFightingTankOnce) {
    GameMainScene* main = showMain();
    swipeCarousel(-120);
    EXPECT_EQ(main->getShowTankId(), 3);
    EXPECT_EQ(titleOf(main), "ui/new_title_txt03.png");
    EXPECT_EQ(panelOf(main)->getItemId(), 3);
    EXPECT_FALSE(main->getFightMark()->isVisible());

    tapDeploy(main);
    EXPECT_TRUE(main->getFightMark()->isVisible());
    EXPECT_EQ(profile()->getCurrentFightTank(), 3);
    // The second tap meets a tank that is already the fighting one. It must change nothing:
    // neither the stored id nor the mark may flip back.
    tapDeploy(main);
    EXPECT_EQ(profile()->getCurrentFightTank(), 3);
    EXPECT_TRUE(main->getFightMark()->isVisible());
}

TEST_F(MainSceneTest, ATankNotOwnedIsShownForSaleAndCannotBeDeployed) {
    // Ids are joined with underscores. Only tank 2 is left out, so the swipe below brings the one
    // unowned tank forward while tank 1 stays the fighting tank.
    profile()->setEquipIds("1_3_4_5");  // a profile without tank 2
    GameMainScene* main = showMain();
    swipeCarousel(120);  // tank 2 comes to the front
    ASSERT_EQ(main->getShowTankId(), 2);
    ASSERT_NE(panelOf(main), nullptr);
    EXPECT_EQ(panelOf(main)->getShowType(), 2) << "the buy view";
    EXPECT_NE(buttonShowing(panelOf(main), "ui/new_button_buy.png"), nullptr);
    EXPECT_EQ(buttonShowing(panelOf(main), "ui/new_button_shengji.png"), nullptr);

    tapDeploy(main);
    // The refused tap leaves the stored tank at 1, and the mark stays hidden because tank 2, not
    // tank 1, is in view.
    EXPECT_EQ(profile()->getCurrentFightTank(), 1);
    EXPECT_FALSE(main->getFightMark()->isVisible());
}

TEST_F(MainSceneTest, EquipmentSlotSwapsThePanelButDeployStillUsesTheTankInView) {
    GameMainScene* main = showMain();
    swipeCarousel(120);  // the left card, tank 2, comes to the front
    ASSERT_EQ(main->getShowTankId(), 2);

    // Panel and carousel part ways here: the panel moves on to item 5 while the title and the tank
    // in view stay at 2. Deploying must therefore take its id from the carousel, as taking it from
    // the panel would store 5 as the fighting tank.
    tapNode(hangartest::buttonsWithId(main, 1).at(0));  // missile slot
    EXPECT_EQ(panelOf(main)->getItemId(), 5);
    EXPECT_EQ(titleOf(main), "ui/new_title_txt02.png");
    EXPECT_FALSE(main->getFightMark()->isVisible());

    tapDeploy(main);
    EXPECT_EQ(profile()->getCurrentFightTank(), 2);
    EXPECT_TRUE(main->getFightMark()->isVisible());
    // Deploying must not pull the panel back to the tank either; it stays on the missile until
    // another slot is tapped.
    EXPECT_EQ(panelOf(main)->getItemId(), 5);

    tapNode(hangartest::buttonsWithId(main, 2).at(0));  // armour slot
    EXPECT_EQ(panelOf(main)->getItemId(), 4);
}

TEST_F(MainSceneTest, BombAndMenuButtonsLeadToTheirScreens) {
    struct Case {
        const char* what;
        // Both steps are functions and not node pointers, because each case builds a new hangar
        // and its buttons exist only after showMain() has run.
        std::function<UIButtonObject*(GameMainScene*)> button;
        std::function<bool(engine::Scene*)> arrived;
    };
    // The bomb slot and the shop button are expected to reach the same layer, by two different
    // ways.
    const Case cases[] = {
        {"bomb", [](GameMainScene* m) { return buttonShowing(m, "item/prop_bomb.png"); },
         [](engine::Scene* s) { return firstOf<GameShopLayer>(s) != nullptr; }},
        {"shop", [](GameMainScene* m) { return buttonShowing(m, "ui/index-menu-ck01.png"); },
         [](engine::Scene* s) { return firstOf<GameShopLayer>(s) != nullptr; }},
        {"campaigns", [](GameMainScene* m) { return buttonShowing(m, "ui/index-menu-zd01.png"); },
         [](engine::Scene* s) { return firstOf<GameCopySelectLayer>(s) != nullptr; }},
        {"settings", [](GameMainScene* m) { return buttonShowing(m, "ui/index-menu-sz01.png"); },
         [](engine::Scene* s) { return firstOf<GameSettingLayer>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        GameMainScene* main = showMain();
        tapNode(c.button(main));
        EXPECT_TRUE(c.arrived(running()));
    }
}

TEST_F(MainSceneTest, UpgradingTheTankInViewChangesItsCarouselCardAtOnce) {
    // Tank 2 in front, its card drawn at level 1; the cards of tanks 1 and 3 stay as they are.
    GameMainScene* main = showMain();
    swipeCarousel(120);
    ASSERT_EQ(main->getShowTankId(), 2);
    TankView* carousel = main->getTankView();
    ASSERT_NE(carousel, nullptr);
    // The common start of the card's file names. The level follows as two digits, so level 1 is
    // this plus 01.png and level 2 is this plus 02.png.
    const std::string image = "tank/" + profile()->getTankInfoById(2).image;
    auto pictureOf = [](TankCell* card) {
        auto* picture = dynamic_cast<engine::Sprite*>(card->getChildByTag(TankCell::kPictureTag));
        return picture ? picture->getImageName() : std::string();
    };
    // The flash is looked for under the picture's first child, so a card with a picture needs at
    // least one child there. A missing picture or flash gives an empty string.
    auto flashOf = [](TankCell* card) {
        engine::Node* picture = card->getChildByTag(TankCell::kPictureTag);
        auto* flash = picture ? firstOf<engine::Sprite>(picture->getChildren().at(0)) : nullptr;
        return flash ? flash->getImageName() : std::string();
    };
    ASSERT_EQ(pictureOf(carousel->getFrontCell()), image + "01.png");
    const std::string leftBefore = pictureOf(carousel->getLeftCell());
    const std::string rightBefore = pictureOf(carousel->getRightCell());

    // Exactly the price of the first upgrade, price.at(0), which takes the tank from level 1 to
    // level 2.
    profile()->setUserGold(profile()->getEquipInfoById(2).price.at(0));
    tapNode(buttonShowing(panelOf(main), "ui/new_button_shengji.png"));
    ASSERT_EQ(profile()->getIntensifyValueFromEquipId(2), 2);
    runFrames(1);
    // The front card is fetched again after the upgrade, because a pointer taken before it may
    // name a card that the rebuild replaced.
    TankCell* front = carousel->getFrontCell();
    EXPECT_EQ(front->getTankId(), 2);
    EXPECT_EQ(pictureOf(front), image + "02.png");
    EXPECT_EQ(flashOf(front), image + "_fire02.png");
    EXPECT_FLOAT_EQ(front->getScale(), 1.f);
    EXPECT_EQ(front->getChildByTag(TankCell::kPictureTag)->getOpacity(), 255);
    EXPECT_EQ(pictureOf(carousel->getLeftCell()), leftBefore);
    EXPECT_EQ(pictureOf(carousel->getRightCell()), rightBefore);
    // Still bobbing after the rebuild.
    const float restY = front->getChildByTag(TankCell::kPictureTag)->getPositionY();
    // Sixty frames are one second, half of the 2 s rise, so the picture must stand above the
    // height noted just before.
    runFrames(60);
    EXPECT_GT(front->getChildByTag(TankCell::kPictureTag)->getPositionY(), restY);
}

TEST_F(MainSceneTest, ComingBackRebuildsTheScreenAtTankOne) {
    GameMainScene* main = showMain();
    swipeCarousel(-120);
    ASSERT_EQ(main->getShowTankId(), 3);
    tapNode(buttonShowing(main, "ui/index-menu-sz01.png"));
    engine::Scene* settings = running();
    runFrames(60);
    tapNode(buttonShowing(settings, "ui/index-menu-back01.png"));
    running();
    runFrames(60);

    // The earlier pointer belongs to the screen that was left, so the layer is asked for again
    // before its state is read.
    GameMainScene* again = GameMainScene::shareInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getShowTankId(), 1);
    EXPECT_EQ(titleOf(again), "ui/new_title_txt01.png");
    EXPECT_EQ(panelOf(again)->getItemId(), 1);
}

}  // namespace
