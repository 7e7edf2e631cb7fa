// What the hangar screens show: each screen's title, what is drawn over what, the shop grid's
// pictures, the texts beside switches and items, and the upgrade panel's layout and its gold
// line following the gold wherever it is spent.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameStartLayer.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "scene/LabelAtlas.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GameMainScene.h"
#include "screens/GamePassSelectLayer.h"
#include "screens/GameSettingLayer.h"
#include "screens/GameShopLayer.h"
#include "screens/ItemSelectCell.h"
#include "screens/TankCell.h"
#include "screens/TankInfoCell.h"
#include "ui/GameCommonDialog.h"
#include "ui/UISwitchController.h"

namespace {

using hangartest::allOf;
using hangartest::buttonShowing;
using hangartest::firstOf;
using hangartest::labelWithText;
using hangartest::spritesShowing;

// The order in which the renderer paints the tree: a node's children with negative z first,
// then the node, then its other children, each list in z then insertion order.
void paint(engine::Node* node, std::map<const engine::Node*, int>& order) {
    // Relies on the children being sorted by z already: the first loop stops at the first child
    // that is not negative, and the second goes on from there.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) paint(children[i], order);
    // The map's size serves as a running number. Nodes enter the map only here, one at a time, so
    // a node painted later gets a higher number; callers compare the numbers and never use their
    // values.
    order[node] = static_cast<int>(order.size());
    for (; i < children.size(); ++i) paint(children[i], order);
}

// Shows a screen, finds nodes in it by picture, text, id or tag, and checks what they show, where
// they sit and what they are drawn over. Many tests run a table of cases whose scenes are made by
// functions, so that each is built only after the director has been reset and the profile set.
// titleOf() reads a screen's caption, placeIn() gives a node's place relative to another, and
// paint() gives the drawing order.
class ScreenContentTest : public hangartest::HangarTest {
protected:
    GameDataManager* profile() { return GameDataManager::shareInstance(); }
    // Each missing step returns its own words in place of a file name, so a failed comparison says
    // whether the dialog or the title was absent.
    static std::string titleOf(engine::Node* screen) {
        GameCommonDialog* dialog = firstOf<GameCommonDialog>(screen);
        if (!dialog || !dialog->getTitleHolder()) return "no dialog";
        auto* title = dynamic_cast<engine::Sprite*>(dialog->getTitleHolder()->getChildByTag(1));
        return title ? title->getImageName() : "no title";
    }
    // Where a node's anchor point is, from the lower left corner of `origin`.
    static engine::Vec2 placeIn(const engine::Node* node, const engine::Node* origin) {
        // A position is in the parent's coordinates, so the parent converts it. Taking away the
        // origin's lower left corner leaves the offset within `origin`; the node must have a
        // parent.
        return node->getParent()->convertToWorldSpace(node->getPosition()) -
               origin->convertToWorldSpace(engine::Vec2(0, 0));
    }
};

TEST_F(ScreenContentTest, EachScreenShowsItsOwnTitle) {
    struct Case {
        const char* screen;
        std::function<engine::Scene*()> make;
        const char* title;
    };
    // The shop has to stay last: the check after the loop looks in the scene that the last case
    // leaves running.
    const Case cases[] = {
        {"hangar", [] { return GameMainScene::scene(); }, "ui/new_title_txt01.png"},
        {"campaigns", [] { return GameCopySelectLayer::scene(); }, "ui/new_title_txt04.png"},
        {"levels", [] { return GamePassSelectLayer::scene(1, "Copter01"); }, "ui/new_title_txt05.png"},
        {"shop", [] { return GameShopLayer::scene(); }, "ui/new_title_txt08.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        director()->reset();
        engine::Scene* scene = show(c.make());
        EXPECT_EQ(titleOf(scene), c.title);
    }
    // The panels carry their own caption, not a screen title.
    EXPECT_EQ(spritesShowing(director()->getRunningScene(), "ui/new_title_txt07.png").size(), 1u);
}

TEST_F(ScreenContentTest, MarksNumbersAndSlotsAreDrawnOverWhatCarriesThem) {
    // At level 3 of campaign 1, level 1 shows a number and level 8 a padlock, so both level cases
    // find their nodes.
    profile()->setCurrentPass(3);
    struct Case {
        const char* what;
        std::function<engine::Scene*()> make;
        std::function<engine::Node*(engine::Scene*)> upper, lower;
    };
    // Builds a finder for the first shown sprite with the given picture. The finder keeps only the
    // pointer, which is enough because string literals are passed. With no match it gives null,
    // and the case stops at its assertion.
    auto sprite = [](const char* image) {
        return [image](engine::Scene* s) -> engine::Node* {
            std::vector<engine::Sprite*> found = spritesShowing(s, image);
            return found.empty() ? nullptr : found.front();
        };
    };
    // The two nodes of a case need not be siblings, so comparing their z values would not settle
    // which is on top. Each pair is compared by its place in the painting of the whole scene.
    const Case cases[] = {
        {"hangar item slots over the dialog frame", [] { return GameMainScene::scene(); },
         [](engine::Scene* s) -> engine::Node* { return hangartest::buttonsWithId(s, 2).at(0); },
         sprite("ui/new_navbg.png")},
        {"hangar bomb over its slot", [] { return GameMainScene::scene(); },
         [](engine::Scene* s) -> engine::Node* { return buttonShowing(s, "item/prop_bomb.png"); },
         sprite("ui/icon_bg.png")},
        {"fighting-tank mark over the deploy button", [] { return GameMainScene::scene(); },
         sprite("ui/new_index_chuzhan2.png"),
         [](engine::Scene* s) -> engine::Node* { return buttonShowing(s, "ui/new_index_chuzhan.png"); }},
        {"carousel front card over the back ones", [] { return GameMainScene::scene(); },
         sprite("tank/tank_a01.png"), sprite("tank/tank_b01.png")},
        {"level number over its box", [] { return GamePassSelectLayer::scene(1, "Copter01"); },
         [](engine::Scene* s) -> engine::Node* { return firstOf<engine::LabelAtlas>(s); },
         [](engine::Scene* s) -> engine::Node* { return hangartest::buttonsWithId(s, 1).at(0); }},
        {"lock over its box", [] { return GamePassSelectLayer::scene(1, "Copter01"); },
         [](engine::Scene* s) -> engine::Node* {
             // The search is limited to the cell of level 8, so the padlock found belongs to the
             // very box it is compared with and not to another locked level.
             engine::Node* cell = hangartest::buttonsWithId(s, 8).at(0)->getParent();
             std::vector<engine::Sprite*> locks = spritesShowing(cell, "ui/guanka-clock02.png");
             return locks.empty() ? nullptr : locks.front();
         },
         [](engine::Scene* s) -> engine::Node* { return hangartest::buttonsWithId(s, 8).at(0); }},
        {"shop selection mark over the item's picture", [] { return GameShopLayer::scene(); },
         [](engine::Scene*) -> engine::Node* {
             return GameShopLayer::shareInstance()->getItemButtons().at(0)->getChildByTag(
                 GameShopLayer::kMarkTag);
         },
         [](engine::Scene*) -> engine::Node* {
             return GameShopLayer::shareInstance()->getItemButtons().at(0)->getChildByTag(
                 GameShopLayer::kPictureTag);
         }},
        {"switch knob over its track", [] { return GameSettingLayer::scene(); },
         [](engine::Scene* s) -> engine::Node* {
             // Both finders of this case start from the first switch in the scene, so knob and
             // track come from the same control.
             return firstOf<UISwitchController>(s)->getChildByTag(UISwitchController::kKnobTag);
         },
         [](engine::Scene* s) -> engine::Node* {
             return firstOf<UISwitchController>(s)->getChildByTag(UISwitchController::kTrackTag);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        engine::Scene* scene = show(c.make());
        engine::Node* upper = c.upper(scene);
        engine::Node* lower = c.lower(scene);
        ASSERT_NE(upper, nullptr);
        ASSERT_NE(lower, nullptr);
        std::map<const engine::Node*, int> order;
        // The whole scene is painted, not just one branch. A node outside the tree would make
        // order.at() throw, so it cannot pass unnoticed.
        paint(scene, order);
        EXPECT_GT(order.at(upper), order.at(lower));
    }
}

TEST_F(ScreenContentTest, ShopGridShowsEachItemInItsBoxAtItsLevel) {
    // These calls give the missile level 2 and tank 3 level 3, before the shop is made. The
    // expected pictures end in 02 and 03 for them and in 01 for the other tanks and the armour;
    // the bomb's picture has no level.
    profile()->addEquipForId(5);
    profile()->setIntensifyValueWithEquipId(5, 2);
    profile()->setIntensifyValueWithEquipId(3, 3);
    show(GameShopLayer::scene());
    struct Case {
        int id;
        const char* box;
        const char* picture;
        bool standing;  // tanks stand on a line 15 points above the box's foot, at 0.7 size
    };
    // Box 1 serves several items, while tanks 2 and 3 have boxes of their own. Id 0 is the bomb.
    const Case cases[] = {
        {1, "ui/new_cangku_box1.png", "tank/tank_a01.png", true},
        {2, "ui/new_cangku_box3.png", "tank/tank_b01.png", true},
        {3, "ui/new_cangku_box2.png", "tank/tank_c03.png", true},
        {4, "ui/new_cangku_box1.png", "item/prop_jia01.png", false},
        {5, "ui/new_cangku_box1.png", "item/prop_daodan02.png", false},
        {0, "ui/new_cangku_box1.png", "item/prop_bomb.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UIButtonObject* button = nullptr;
        // Matched by button id, so the test does not depend on the order of the grid.
        for (UIButtonObject* b : GameShopLayer::shareInstance()->getItemButtons())
            if (b->m_nButtonId == c.id) button = b;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getImageSprite()->getImageName(), c.box);
        auto* picture = dynamic_cast<engine::Sprite*>(button->getChildByTag(GameShopLayer::kPictureTag));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getImageName(), c.picture);
        const engine::Size box = button->getContentSize();
        if (c.standing) {
            // The anchor at the middle of the foot is what makes the 15 points a ground line:
            // tanks of different heights all stand on it. An anchor at the centre would let the
            // taller ones sink below.
            EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0));
            EXPECT_EQ(picture->getPosition(), engine::Vec2(box.width / 2, 15));
            EXPECT_FLOAT_EQ(picture->getScale(), 0.7f);
        } else {
            EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            EXPECT_EQ(picture->getPosition(), engine::Vec2(box.width / 2, box.height / 2));
        }
    }
}

TEST_F(ScreenContentTest, SwitchCaptionsAndItemTextsSayWhatTheyAreFor) {
    show(GameSettingLayer::scene());
    for (UISwitchController* control : allOf<UISwitchController>(director()->getRunningScene())) {
        // getValue() serves here to tell the two switches apart: 1 goes with the music caption and
        // the other value with the sound effects one.
        const char* caption = control->getValue() == 1 ? "背景音乐" : "音效开关";
        SCOPED_TRACE(caption);
        engine::Label* label = labelWithText(director()->getRunningScene(), caption);
        ASSERT_NE(label, nullptr);
        // Centred under its own switch.
        const engine::Vec2 switchFoot =
            control->convertToWorldSpace(engine::Vec2(control->getContentSize().width / 2, 0));
        // The label is anchored at its top centre, so its position is the caption's upper edge.
        // That edge is expected 10 points below the switch's foot, at the same x as the switch's
        // middle.
        const engine::Vec2 captionTop = label->getParent()->convertToWorldSpace(label->getPosition());
        EXPECT_NEAR(captionTop.x, switchFoot.x, 1e-3);
        EXPECT_NEAR(captionTop.y, switchFoot.y - 10, 1e-3);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 1));
    }

    struct Item {
        int id;
        const char* text;
    };
    const Item items[] = {{0, "绝杀式武器，遇到危险时只要一颗就够了。"},
                          {4, "防御单位，让您的坦克拥有铜墙铁壁。"},
                          {5, "自动追踪目标进行攻击力。"}};
    for (const Item& item : items) {
        SCOPED_TRACE(item.id);
        director()->reset();
        show(GameShopLayer::scene());
        // The panel is asked for directly by item id, without a tap on the grid, so only the
        // panel's content is under test.
        GameShopLayer::shareInstance()->drawRightPanel(item.id);
        ItemSelectCell* panel = firstOf<ItemSelectCell>(director()->getRunningScene());
        ASSERT_NE(panel, nullptr);
        // The description is looked for in the buy view, so the view is settled first. Otherwise a
        // missing text could not be told from a wrong view.
        ASSERT_EQ(panel->getShowType(), IntensifyPanel::kBuyView);
        engine::Label* text = labelWithText(panel, item.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getColor(), engine::Color3B(255, 255, 0));
    }
}

TEST_F(ScreenContentTest, UpgradePanelLaysOutItsBoxesButtonAndLines) {
    // Set before the screen is made, to an amount that the gold line below can be recognised by.
    profile()->setUserGold(777);
    show(GameMainScene::scene());
    TankInfoCell* panel = firstOf<TankInfoCell>(director()->getRunningScene());
    ASSERT_NE(panel, nullptr);
    // The lists are indexed by level less one: at(0) is the value at level 1 and at(1) the value
    // at level 2, while price.at(0) is the cost of going from one to the other.
    const EquipInfo tank = profile()->getEquipInfoById(1);
    struct Case {
        const char* what;
        engine::Node* node;
        engine::Vec2 anchor, at;  // the anchor point and where it sits in the 377 x 377 panel
    };
    // The panel has two columns, the present level around x 92 and the next around x 302. In both,
    // the box stands with its foot at 210 and the value hangs from 205, leaving 5 points between
    // them. The sprites use at(0), which throws when nothing is found; a missing button or label
    // is null and is caught in the loop.
    const Case cases[] = {
        {"caption", spritesShowing(panel, "ui/new_title_txt07.png").at(0), {0, 1}, {10, 367}},
        {"current box", spritesShowing(panel, "ui/new_changku_box4.png").at(0), {0.5f, 0}, {92, 210}},
        {"next box", spritesShowing(panel, "ui/new_changku_box3.png").at(0), {0.5f, 0}, {302, 210}},
        {"upgrade button", buttonShowing(panel, "ui/new_button_shengji.png"), {0.5f, 0.5f}, {185, 125}},
        {"value now",
         labelWithText(panel, tank.attributeName + std::to_string(tank.attributeValue.at(0))),
         {0.5f, 1},
         {92, 205}},
        {"value next",
         labelWithText(panel, tank.attributeName + std::to_string(tank.attributeValue.at(1))),
         {0.5f, 1},
         {302, 205}},
        {"cost",
         labelWithText(panel, "升级费用：" + std::to_string(tank.price.at(0)) + "金币"),
         {0, 0},
         {30, 47}},
        {"gold", labelWithText(panel, "剩余金币：777金币"), {0, 0}, {30, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        // The anchor is checked along with the place, because the same position means another spot
        // on the panel when the anchor differs.
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor);
        const engine::Vec2 at = placeIn(c.node, panel);
        EXPECT_NEAR(at.x, c.at.x, 1e-3);
        EXPECT_NEAR(at.y, c.at.y, 1e-3);
    }
    for (const Case& c : cases) {
        // With a start position of 0, rfind() can match only at the very beginning, so this picks
        // the cases whose names begin with \"value\".
        if (std::string(c.what).rfind("value", 0) == 0) {
            EXPECT_EQ(static_cast<engine::Label*>(c.node)->getColor(), engine::Color3B(23, 180, 255))
                << c.what;
        }
    }
}

TEST_F(ScreenContentTest, PanelGoldLineFollowsGoldSpentElsewhereWithinATenth) {
    struct Case {
        const char* screen;
        std::function<engine::Scene*()> make;
    };
    const Case cases[] = {{"hangar", [] { return GameMainScene::scene(); }},
                          {"shop", [] { return GameShopLayer::scene(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        director()->reset();
        profile()->setUserGold(500);
        engine::Scene* scene = show(c.make());
        ASSERT_NE(labelWithText(scene, "剩余金币：500金币"), nullptr);
        // The gold is changed in the profile behind the panel's back, with no tap and no new
        // screen. The line has to notice by itself: 500 - 120 = 380.
        profile()->changeGold(-120);  // as another panel or a purchase elsewhere would
        // A tenth of a second is 6 frames at 60 a second; the seventh is a margin.
        runFrames(7);
        EXPECT_NE(labelWithText(scene, "剩余金币：380金币"), nullptr);
    }
}

// Each card's tank rises 10 points over 2 s and sinks back over the next 2, for as long as the
// hangar is up.
TEST_F(ScreenContentTest, CarouselTanksBobTenPointsAndComeBack) {
    // Each card gets a hangar of its own, so the frame count starts from zero for every one of
    // them.
    for (size_t card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        director()->reset();
        // Started on the director directly so that the test counts the frames itself: this one and
        // the 239 below make 240, one full 4 s period. Extra frames would shift the windows
        // measured later, and the tank would not be at rest when they end.
        director()->runWithScene(GameMainScene::scene());
        runFrames(1);
        std::vector<TankCell*> cards = allOf<TankCell>(director()->getRunningScene());
        ASSERT_EQ(cards.size(), 3u);
        engine::Node* tank = cards[card]->getChildByTag(TankCell::kPictureTag);
        ASSERT_NE(tank, nullptr);
        const float rest = 40;  // where the card stands its tank
        runFrames(239);         // the first rise and fall
        // Two more periods are watched after the first, so a movement that runs only once, or
        // drifts a little each time round, is caught.
        for (int period = 0; period < 2; ++period) {
            // Both start at the resting height. A tank that stands still leaves high at 40 and
            // fails against the expected 50, and one that dips below rest pulls low under 40.
            float low = rest, high = rest;
            for (int frame = 0; frame < 240; ++frame) {
                runFrames(1);
                low = std::min(low, tank->getPositionY());
                high = std::max(high, tank->getPositionY());
            }
            EXPECT_NEAR(low, rest, 1e-3);
            EXPECT_NEAR(high, rest + 10, 1e-3);
            EXPECT_NEAR(tank->getPositionY(), rest, 1e-3) << "back at rest after each 4 s";
        }
    }
}

}  // namespace

// A phone whose home bar or rounded corners hide the bottom of the screen (the page passes the
// insets): the buttons along the bottom rest that much higher, on every screen, whether the
// screen is entered with the insets or they come while it is up.
TEST_F(ScreenContentTest, BottomButtonsRestAboveWhatAPhonesCornersHide) {
    struct Case {
        const char* screen;
        std::function<engine::Scene*()> make;
        const char* button;
    };
    const Case cases[] = {
        {"start", [] { return GameStartLayer::scene(); }, "ui/playgame.png"},
        {"hangar", [] { return GameMainScene::scene(); }, "ui/index-menu-zd01.png"},
        {"campaigns", [] { return GameCopySelectLayer::scene(); }, "ui/index-menu-back01.png"},
        {"levels", [] { return GamePassSelectLayer::scene(1, "Copter01"); }, "ui/index-menu-back01.png"},
        {"shop", [] { return GameShopLayer::scene(); }, "ui/index-menu-back01.png"},
        {"settings", [] { return GameSettingLayer::scene(); }, "ui/index-menu-back01.png"},
    };
    engine::Director::Insets corners;
    corners.left = 132;
    corners.right = 90;
    corners.bottom = 63;  // pixels of a 2340 x 1080 phone held sideways
    // The bounding box is in the parent's coordinates, so the parent converts its lower edge to
    // world points. The value -1000 stands for a button not found, and the assertion on `plain`
    // stops the test on it.
    auto bottomOf = [](const char* image) {
        UIButtonObject* button = buttonShowing(director()->getRunningScene(), image);
        if (!button) return -1000.f;
        return button->getParent()->convertToWorldSpace(button->boundingBox().origin).y;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        director()->reset();
        // The frame size is set after the reset and before the screen is made, so that the layout
        // and the conversion of the insets start from the same size.
        director()->setFrameSize(2340, 1080);
        show(c.make());
        // The height without insets is the base for both checks below, and each expects the button
        // higher by exactly the bottom inset.
        const float plain = bottomOf(c.button);
        ASSERT_GT(plain, -1000.f);

        director()->setSafeAreaPixels(corners);
        runFrames(60);
        // The insets went in as frame pixels, while the button is measured in world points, so the
        // shift is taken from the director's converted value and not from the 63. Requiring more
        // than 30 keeps the check from passing on an inset too small to matter.
        const float hidden = director()->getSafeArea().bottom;
        ASSERT_GT(hidden, 30.f);
        EXPECT_NEAR(bottomOf(c.button), plain + hidden, 0.01) << "insets arriving on the screen";

        director()->reset();
        director()->setFrameSize(2340, 1080);
        // This time the insets are known before the screen exists, so its first layout has to
        // allow for them. `plain` still holds as the base because the frame size is the same.
        director()->setSafeAreaPixels(corners);
        show(c.make());
        EXPECT_NEAR(bottomOf(c.button), plain + hidden, 0.01) << "the screen entered with them";
    }
}
