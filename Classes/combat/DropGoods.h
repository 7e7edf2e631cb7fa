#pragma once
// A pickup lying on the battlefield: a spinning icon of its kind inside a turning ring. The
// battle drops it, moves it and collects it; this node only knows its kind and its look. Its
// content size is the icon's, so the collision pass meets the icon, not the wider ring.

#include "scene/Layer.h"

enum GoodsType {
    GOODS_SHIELD = 0,
    GOODS_BOMB = 1,
    GOODS_TRUDGE = 2,
};

class DropGoods : public engine::Layer {
public:
    // Null for a kind outside 0 to 2 or when the icon cannot be made: nothing to pick up.
    static DropGoods* create(int goodsType);
    // "item/..." picture of a kind; empty for an unknown kind.
    static const char* iconPath(int goodsType);

    void onExit() override;

    virtual int getType() const { return m_nType; }
    virtual void setType(int type) { m_nType = type; }

    const char* className() const override { return "DropGoods"; }

private:
    DropGoods() = default;
    bool initGoods(int goodsType);

    int m_nType = GOODS_SHIELD;
};
