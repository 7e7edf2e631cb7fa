// The upgrade and buy panels, on the hangar and in the shop: the upgrade rule with its price,
// the last level, too little gold, the shop's three-level view and grid, and buying.

#include <gtest/gtest.h>

#include <string>

#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/GameMainScene.h"
#include "screens/GameShopLayer.h"
#include "screens/ItemSelectCell.h"
#include "screens/TankInfoCell.h"
#include "ui/GameFadebox.h"

namespace {

using hangartest::buttonShowing;
using hangartest::firstOf;
using hangartest::labelWithText;
using hangartest::spritesShowing;

// Presses the upgrade and buy buttons of the hangar and shop panels and checks gold, level, sound
// and what the panel then displays. A test first sets gold, levels or ownership in the shared
// profile, then shows a screen, and finds panels by type and buttons by their picture. Show type 1
// is the upgrade view and 2 the buy view. The intensify sound serves as a counter of upgrades and
// purchases that went through, since a refused press plays none.
const char* const kIntensifySound = "sound/intensify.mp3";

class UpgradePanelTest : public hangartest::HangarTest {
protected:
    GameDataManager* profile() { return GameDataManager::shareInstance(); }
    // Shows a new hangar at each call, so the profile has to be prepared before it.
    TankInfoCell* mainPanel() {
        show(GameMainScene::scene());
        return firstOf<TankInfoCell>(GameMainScene::shareInstance());
    }
    GameShopLayer* showShop() {
        show(GameShopLayer::scene());
        return GameShopLayer::shareInstance();
    }
    // Searches the shop afresh at each call, so a test gets the panel that is up after a selection
    // or a purchase.
    ItemSelectCell* shopPanel() { return firstOf<ItemSelectCell>(GameShopLayer::shareInstance()); }
    void pressUpgrade(engine::Node* panel) { tapNode(buttonShowing(panel, "ui/new_button_shengji.png")); }
    void pressBuy(engine::Node* panel) { tapNode(buttonShowing(panel, "ui/new_button_buy.png")); }
    // The return leaves at the first button with the id, so the failure below is reached when the
    // grid has no such button.
    void selectInShop(int id) {
        for (UIButtonObject* button : GameShopLayer::shareInstance()->getItemButtons())
            if (button->m_nButtonId == id) return tapNode(button);
        FAIL() << "no grid button for item " << id;
    }
    // The picture inside the gold-framed (current level) box.
    static std::string currentBoxPicture(engine::Node* panel) {
        std::vector<engine::Sprite*> boxes = spritesShowing(panel, "ui/new_changku_box4.png");
        // Exactly one box may carry the gold frame. Any other count comes back as text such as
        // "boxes: 0", so the failed comparison itself tells what was found.
        if (boxes.size() != 1) return "boxes: " + std::to_string(boxes.size());
        engine::Sprite* picture =
            firstOf<engine::Sprite>(boxes[0]->getChildren().empty() ? nullptr : boxes[0]->getChildren()[0]);
        // A box without a picture gives an empty string, which matches none of the expected names.
        return picture ? picture->getImageName() : "";
    }
};

TEST_F(UpgradePanelTest, UpgradeWithExactlyThePriceTakesAllTheGoldAndShowsTheNextLevels) {
    // The lists are indexed from 0 while levels start at 1: price.at(0) pays for the step from
    // level 1 to 2, price.at(1) for the step from 2 to 3, and attributeValue.at(2) belongs to
    // level 3.
    const EquipInfo tank = profile()->getEquipInfoById(1);
    // Gold equal to the price is the lowest amount that must be enough, and it leaves exactly 0.
    profile()->setUserGold(tank.price.at(0));
    TankInfoCell* panel = mainPanel();
    EXPECT_EQ(currentBoxPicture(panel), "tank/tank_a01.png");

    pressUpgrade(panel);
    EXPECT_EQ(profile()->getUserGold(), 0);
    EXPECT_EQ(profile()->getIntensifyValueFromEquipId(1), 2);
    EXPECT_EQ(effectsPlayed(kIntensifySound), 1);
    EXPECT_EQ(currentBoxPicture(panel), "tank/tank_a02.png");
    EXPECT_EQ(spritesShowing(panel, "tank/tank_a03.png").size(), 1u) << "next box";
    // The panel now stands at level 2, so its next box has to show level 3's value, and the cost
    // line the price of reaching it.
    EXPECT_NE(labelWithText(panel, "攻击：" + std::to_string(tank.attributeValue.at(2))), nullptr);
    EXPECT_NE(labelWithText(panel, "升级费用：" + std::to_string(tank.price.at(1)) + "金币"), nullptr);
    // The line with the remaining gold gets six frames, 0.1 s, before it is read, while the
    // pictures and the cost are expected right after the press.
    runFrames(6);
    EXPECT_NE(labelWithText(panel, "剩余金币：0金币"), nullptr);
}

TEST_F(UpgradePanelTest, AtTheLastLevelTheNextBoxIsLockedAndAPressOnlySaysSo) {
    // With this much gold, a refusal at the last level cannot come from the price.
    profile()->setUserGold(50000);
    // Starting at level 2 leaves a single press to reach level 3, the last.
    profile()->setIntensifyValueWithEquipId(1, 2);
    TankInfoCell* panel = mainPanel();
    pressUpgrade(panel);
    ASSERT_EQ(profile()->getIntensifyValueFromEquipId(1), 3);
    const int goldAtThree = profile()->getUserGold();
    EXPECT_EQ(spritesShowing(panel, "ui/guanka-clock02.png").size(), 1u);
    EXPECT_NE(labelWithText(panel, "???"), nullptr);
    EXPECT_NE(labelWithText(
                  panel, "升级费用：" + std::to_string(profile()->getEquipInfoById(1).price.at(2)) + "金币"),
              nullptr);

    pressUpgrade(panel);
    EXPECT_EQ(profile()->getIntensifyValueFromEquipId(1), 3);
    EXPECT_EQ(profile()->getUserGold(), goldAtThree);
    // The count stays at the 1 of the first press, so the refused one was silent.
    EXPECT_EQ(effectsPlayed(kIntensifySound), 1);
    GameFadebox* message = firstOf<GameFadebox>(GameMainScene::shareInstance());
    ASSERT_NE(message, nullptr);
    EXPECT_NE(labelWithText(message, "已强化到最大值"), nullptr);
}

TEST_F(UpgradePanelTest, TooLittleGoldChangesNothing) {
    // One gold piece short of the price; together with the test for the exact price this pins the
    // limit to "at least the price".
    profile()->setUserGold(profile()->getEquipInfoById(1).price.at(0) - 1);
    TankInfoCell* panel = mainPanel();
    pressUpgrade(panel);
    EXPECT_EQ(profile()->getIntensifyValueFromEquipId(1), 1);
    EXPECT_EQ(profile()->getUserGold(), profile()->getEquipInfoById(1).price.at(0) - 1);
    EXPECT_EQ(effectsPlayed(kIntensifySound), 0);
    EXPECT_EQ(currentBoxPicture(panel), "tank/tank_a01.png");
}

TEST_F(UpgradePanelTest, AnUpgradeButtonOnSomethingNotOwnedTakesNoGoldAndChangesNothing) {
    // The armour was never granted (no start screen shown); its panel is up in the upgrade view.
    ASSERT_FALSE(profile()->userHaveEquip(4));
    profile()->setUserGold(50000);
    // Both panels derive from IntensifyPanel, and the rule has to hold in each of them.
    for (const bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "shop panel" : "hangar panel");
        engine::Scene* scene = engine::Scene::create();
        // The casts give both branches the same type, which the conditional expression needs. The
        // arguments ask for item 4 in show type 1, the upgrade view that an item not owned would
        // normally not get.
        IntensifyPanel* panel = shop ? static_cast<IntensifyPanel*>(ItemSelectCell::create(4, 1))
                                     : static_cast<IntensifyPanel*>(TankInfoCell::create(4, 1));
        panel->setAnchorPoint(engine::Vec2(0, 0));
        panel->setPosition(100, 100);
        scene->addChild(panel);
        show(scene);
        pressUpgrade(panel);
        EXPECT_EQ(profile()->getUserGold(), 50000);
        // An item that is not owned still reads as level 1, so level 1 here means that nothing was
        // raised.
        EXPECT_EQ(profile()->getIntensifyValueFromEquipId(4), 1);
        EXPECT_EQ(effectsPlayed(kIntensifySound), 0);
        EXPECT_EQ(currentBoxPicture(panel), "item/prop_jia01.png");
    }
}

TEST_F(UpgradePanelTest, ShopOpensOnTankOneAndShowsAllThreeLevelsOfAnOwnedItem) {
    // The missile is granted before the shop is built, so selecting it leads to the upgrade view.
    profile()->addEquipForId(5);
    profile()->setUserGold(50000);
    GameShopLayer* shop = showShop();
    EXPECT_EQ(shop->getSelectedId(), 1);
    ASSERT_NE(shopPanel(), nullptr);
    EXPECT_EQ(shopPanel()->getItemId(), 1);
    EXPECT_EQ(shopPanel()->getShowType(), 1);

    selectInShop(5);
    ItemSelectCell* panel = shopPanel();
    ASSERT_EQ(panel->getItemId(), 5);
    for (const char* picture : {"item/prop_daodan01.png", "item/prop_daodan02.png", "item/prop_daodan03.png"})
        EXPECT_EQ(spritesShowing(panel, picture).size(), 1u) << picture;
    // The gold frame marks the current level by its place: x is 92 for level 1 and 92 + 190 = 282
    // for level 2.
    EXPECT_FLOAT_EQ(spritesShowing(panel, "ui/new_changku_box4.png").at(0)->getPositionX(), 92);

    pressUpgrade(panel);
    EXPECT_EQ(profile()->getIntensifyValueFromEquipId(5), 2);
    // The size is asserted first because the next line indexes the result.
    ASSERT_EQ(spritesShowing(panel, "ui/new_changku_box4.png").size(), 1u);
    EXPECT_FLOAT_EQ(spritesShowing(panel, "ui/new_changku_box4.png")[0]->getPositionX(), 92 + 190);
    // The grid shows the new level at once, and the mark stays on the missile.
    engine::Node* grid =
        shop->getChildByTag(GameShopLayer::kDialogTag)->getChildByTag(GameShopLayer::kGridTag);
    EXPECT_EQ(spritesShowing(grid, "item/prop_daodan02.png").size(), 1u);
    for (UIButtonObject* button : shop->getItemButtons())
        EXPECT_EQ(button->getChildByTag(GameShopLayer::kMarkTag)->isVisible(), button->m_nButtonId == 5);
}

TEST_F(UpgradePanelTest, EachBombBoughtTakesItsPriceAndTheBombStaysForSale) {
    const int price = profile()->getItemInfoById(0).price;
    ASSERT_GT(price, 0);
    // Enough for two bombs and half of a third. With a price of 10 the gold goes 25, 15, 5, and
    // the third press is refused.
    profile()->setUserGold(price * 2 + price / 2);
    showShop();
    selectInShop(0);
    ASSERT_EQ(shopPanel()->getShowType(), 2);
    EXPECT_NE(labelWithText(shopPanel(), "购买价格：" + std::to_string(price) + "金币"), nullptr);
    EXPECT_NE(labelWithText(shopPanel(), "绝杀式武器，遇到危险时只要一颗就够了。"), nullptr);

    for (int i = 0; i < 3; ++i) pressBuy(shopPanel());
    EXPECT_EQ(profile()->getBoombNum(), 2);
    EXPECT_EQ(profile()->getUserGold(), price / 2);
    // Three presses but two sounds: the refused one plays none.
    EXPECT_EQ(effectsPlayed(kIntensifySound), 2);
    // A bomb is bought by number, so the panel stays in the buy view after a purchase.
    EXPECT_EQ(shopPanel()->getShowType(), 2);
    runFrames(6);
    EXPECT_NE(labelWithText(shopPanel(), "剩余金币：" + std::to_string(price / 2) + "金币"), nullptr);
}

TEST_F(UpgradePanelTest, EveryItemDescriptionShowsAllItsLines) {
    // The bomb's three lines ran past a box 100 points tall: its closing "。" was cut off.
    showShop();
    // These three items are not owned here, so selecting them opens the buy view, where the
    // description stands.
    const struct {
        int id;
        const char* text;
    } kItems[] = {{0, "绝杀式武器，遇到危险时只要一颗就够了。"},
                  {4, "防御单位，让您的坦克拥有铜墙铁壁。"},
                  {5, "自动追踪目标进行攻击力。"}};
    for (const auto& [id, text] : kItems) {
        selectInShop(id);
        ASSERT_EQ(shopPanel()->getShowType(), 2) << id;
        engine::Label* description = labelWithText(shopPanel(), text);
        ASSERT_NE(description, nullptr) << id;
        // The measure for the comparison: the same text, font size and width, with height 0 so
        // that the label takes the height its lines need.
        engine::Label* whole = engine::Label::create(description->getString(), "Helvetica", 25.8f,
                                                     engine::Size(ItemSelectCell::kDescriptionWidth, 0));
        ASSERT_NE(whole, nullptr);
        EXPECT_GE(description->getContentSize().height, whole->getContentSize().height)
            << id << ": " << description->getString();
    }
}

TEST_F(UpgradePanelTest, BuyingAnItemNotOwnedMovesItToTheUpgradeView) {
    ASSERT_FALSE(profile()->userHaveEquip(4));
    const int price = profile()->getItemInfoById(4).price;
    // Gold for exactly one purchase, so 0 must be left.
    profile()->setUserGold(price);
    showShop();
    selectInShop(4);
    ASSERT_EQ(shopPanel()->getShowType(), 2);
    pressBuy(shopPanel());
    EXPECT_TRUE(profile()->userHaveEquip(4));
    EXPECT_EQ(profile()->getUserGold(), 0);
    ASSERT_NE(shopPanel(), nullptr);
    // The same item stays selected while its view changes from buying to upgrading.
    EXPECT_EQ(shopPanel()->getItemId(), 4);
    EXPECT_EQ(shopPanel()->getShowType(), 1);
}

}  // namespace
