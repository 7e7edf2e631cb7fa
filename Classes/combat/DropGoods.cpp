/*
 * Builds a pickup as a layer the size of its icon, with the icon and an optional ring centred in
 * it and both animated endlessly by their own actions. Any failure in initGoods() before the ring
 * makes create() return null.
 */
#include "combat/DropGoods.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "scene/Sprite.h"

DropGoods* DropGoods::create(int goodsType) {
    return engine::autoreleaseIfInit(new DropGoods(), &DropGoods::initGoods, goodsType);
}

const char* DropGoods::iconPath(int goodsType) {
    switch (goodsType) {
        case GOODS_SHIELD:
            return "item/prop_dun03.png";
        case GOODS_BOMB:
            return "item/prop_bomb.png";
        case GOODS_TRUDGE:
            return "item/prop_baozhou.png";
        default:
            return "";
    }
}

bool DropGoods::initGoods(int goodsType) {
    const char* icon = iconPath(goodsType);
    if (!*icon) return false;
    m_nType = goodsType;
    if (!engine::Layer::init()) return false;
    // A layer normally ignores its anchor when placed; switching that off makes the pickup's
    // position its centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    engine::Sprite* picture = engine::Sprite::create(icon);
    if (!picture) return false;
    const engine::Size size = picture->getContentSize();
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(centre);
    addChild(picture);
    picture->runAction(engine::RepeatForever::create(engine::OrbitCamera::create(2.f, 1, 0, 0, -360, 0, 0)));

    // The ring is decoration; a pickup without it still works.
    if (engine::Sprite* ring = engine::Sprite::create("ui/yuan.png")) {
        ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        ring->setPosition(centre);
        addChild(ring);
        // 30 degrees every 0.1 s is a full turn in 1.2 s.
        ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 30)));
    }
    return true;
}

void DropGoods::onExit() {
    engine::Layer::onExit();
    // Nothing rebuilds the icon and ring, so a pickup that has left the stage cannot be shown
    // again.
    removeAllChildrenWithCleanup(true);
}
