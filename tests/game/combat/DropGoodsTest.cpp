// Pickups: the icon of each kind sets the size the collision pass meets, the icon spins, the
// ring turns, and kinds without an icon are not built.

#include <string>

#include "combat/DropGoods.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;

class DropGoodsTest : public BattleTest {};

TEST_F(DropGoodsTest, EachKindShowsItsIconAndTakesItsSize) {
    engine::Scene* scene = runEmptyScene();
    struct Case {
        int kind;
        const char* icon;
    };
    const Case cases[] = {{GOODS_SHIELD, "item/prop_dun03.png"},
                          {GOODS_BOMB, "item/prop_bomb.png"},
                          {GOODS_TRUDGE, "item/prop_baozhou.png"}};
    for (const Case& c : cases) {
        DropGoods* goods = DropGoods::create(c.kind);
        ASSERT_NE(goods, nullptr) << "kind " << c.kind;
        EXPECT_EQ(goods->getType(), c.kind);
        EXPECT_EQ(goods->className(), std::string("DropGoods"));
        ASSERT_EQ(goods->getChildrenCount(), 2u);
        engine::Node* icon = goods->getChildren()[0];
        engine::Node* ring = goods->getChildren()[1];
        EXPECT_EQ(battletest::imageOf(icon), c.icon);
        EXPECT_EQ(battletest::imageOf(ring), "ui/yuan.png");
        // The ring is wider than the icon; the pickup's box is the icon's, centred on it.
        ASSERT_GT(ring->getContentSize().width, icon->getContentSize().width);
        const engine::Size size = icon->getContentSize();
        EXPECT_EQ(goods->getContentSize().width, size.width);
        EXPECT_EQ(goods->getContentSize().height, size.height);
        goods->setPosition(300, 95);
        const engine::Rect box = goods->boundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, 300 - size.width / 2);
        EXPECT_FLOAT_EQ(box.origin.y, 95 - size.height / 2);
        EXPECT_FLOAT_EQ(box.size.width, size.width);

        scene->addChild(goods);
        runFrames(6);  // 0.1 s: one 30-degree turn of the ring
        EXPECT_NEAR(ring->getRotation(), 30, 1e-3);
        runFrames(54);
        EXPECT_NEAR(ring->getRotation(), 300, 1e-3);
        // Half way through its 2 s turn about the vertical axis.
        EXPECT_NEAR(icon->getOrbitAngle(), -180, 1e-2);
        ASSERT_EQ(icon->numberOfRunningActions(), 1u);
        goods->retain();
        scene->removeChild(goods, true);
        EXPECT_EQ(goods->getChildrenCount(), 0u);
        goods->release();
    }
}

TEST_F(DropGoodsTest, KindsWithoutAnIconAreNotBuilt) {
    EXPECT_EQ(DropGoods::create(-1), nullptr);
    EXPECT_EQ(DropGoods::create(3), nullptr);
}

}  // namespace
