// The shop's item grid beyond the six entries it shows at once: the rows past the third stay
// inside the grid area and come into view by scrolling.

#include <gtest/gtest.h>

#include <set>

#include "core/ControlInput.h"
#include "core/Director.h"
#include "game/HangarTestSupport.h"
#include "screens/GameShopLayer.h"

namespace {

class ShopGridTest : public hangartest::HangarTest {};

// Eight items in the shop's table: two rows more than the grid shows.
void eightItems(hangartest::OverlayAssets& assets) {
    std::string xml = "<Items>";
    for (int id : {1, 2, 3, 4, 5, 0, 6, 7}) {
        xml += "<Item><id>" + std::to_string(id) + "</id><image>" +
               std::string(id == 0   ? "item/prop_bomb"
                           : id == 5 ? "item/prop_daodan"
                           : id >= 4 ? "item/prop_jia"
                                     : "tank/tank_a") +
               "</image><name>N</name><attributeName>A</attributeName><attributeValue>1</attributeValue>"
               "<priceType>1</priceType><price>10</price></Item>";
    }
    assets.replaceTable("Item.xml", xml + "</Items>");
}

TEST_F(ShopGridTest, EightItemsScrollInsideTheGridArea) {
    hangartest::OverlayAssets assets;
    eightItems(assets);
    show(GameShopLayer::scene());
    GameShopLayer* shop = GameShopLayer::shareInstance();
    engine::Node* grid =
        shop->getChildByTag(GameShopLayer::kDialogTag)->getChildByTag(GameShopLayer::kGridTag);
    auto* table = dynamic_cast<engine::TableView*>(grid->getChildByTag(GameShopLayer::kGridTag));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getContainerSize().height, GameShopLayer::kGridHeight * 4 / 3);

    // The first three rows fill the area; the fourth lies below it (clipped away).
    const engine::Rect area(grid->convertToWorldSpace(engine::Vec2(0, 0)), grid->getContentSize());
    auto shownIds = [&]() {
        std::set<int> ids;
        for (UIButtonObject* button : shop->getItemButtons())
            if (button->isRunning() && area.containsPoint(centreOf(button))) ids.insert(button->m_nButtonId);
        return ids;
    };
    EXPECT_EQ(shownIds(), std::set<int>({1, 2, 3, 4, 5, 0}));

    // A drag that starts on an item scrolls the grid up to the fourth row.
    const engine::Vec2 from = centreOf(shop->getItemButtons().at(4));
    press(from);
    runFrames(1);
    move(from + engine::Vec2(0, 200));
    release(from + engine::Vec2(0, 200));
    runFrames(2);
    EXPECT_EQ(shownIds(), std::set<int>({3, 4, 5, 0, 6, 7}));

    // The mouse wheel over the grid turns it back a notch at a time, up to its first rows and
    // no further; turned beside the grid it moves nothing.
    engine::ControlInput* controls = engine::Director::getInstance()->getControls();
    const engine::Vec2 over(area.midX(), area.midY());
    const float offset = table->getContentOffset().y;
    controls->handle(engine::InputEvent::wheel(over.x, over.y, 1));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset - engine::TableView::kWheelStep);
    controls->handle(engine::InputEvent::wheel(area.maxX() + 40, over.y, 10));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, offset - engine::TableView::kWheelStep);
    controls->handle(engine::InputEvent::wheel(over.x, over.y, 10));
    EXPECT_EQ(shownIds(), std::set<int>({1, 2, 3, 4, 5, 0}));
    // Towards the player, down to the last rows.
    controls->handle(engine::InputEvent::wheel(over.x, over.y, -10));
    EXPECT_EQ(shownIds(), std::set<int>({3, 4, 5, 0, 6, 7}));
}

}  // namespace
