#pragma once
// The 377 x 377 panel for one tank or item, shared by the hangar and the shop: the upgrade
// view (the item at its level and beyond, the next level's cost, an upgrade button) for what
// the player owns, the buy view (picture, description, price, a buy button) for what the
// player does not. Both views show the remaining gold, refreshed every 0.1 s. The content is
// built on entering the stage and dropped on leaving it; profile writes happen only in the
// two button handlers. Subclasses choose the level boxes, the description and what a buy does.

#include <string>

#include "core/Node.h"
#include "data/EquipInfo.h"
#include "ui/UIButtonObject.h"

namespace engine {
class Label;
}

class IntensifyPanel : public engine::Node {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kContentTag = 1;
    static constexpr int kIntensifyView = 1;
    static constexpr int kBuyView = 2;
    static constexpr int kMaxLevel = 3;
    static constexpr float kSize = 377;
    static constexpr float kRefreshInterval = 0.1f;

    bool initCell(int id, int showType);

    int getItemId() const { return m_nItemId; }
    int getShowType() const { return m_nShowType; }
    engine::Label* getGoldLabel() const { return m_pGoldLabel; }
    engine::Node* getContentNode() const { return getChildByTag(kContentTag); }

    void refreshIntensifyInfo();
    void refreshBuyInfo();
    // Puts the picture of the panel's item at `level` into `box`.
    void drawTank(engine::Node* box, const EquipInfo& record, int level);
    virtual void drawItemInfo(engine::Node* content);

    void onIntensifyButtonEvent(engine::Ref* sender, ControlEvent event);
    virtual void onBuyButtonEvent(engine::Ref* sender, ControlEvent event);
    void refreshGold(float dt);

    void onEnter() override;
    void onExit() override;

    // The value of a per-level list at a stored level; 0 when the list has no such entry.
    static int valueAtLevel(const std::vector<int>& values, int level);

protected:
    IntensifyPanel() = default;

    // Boxes, arrows and level labels of the upgrade view.
    virtual void drawIntensifyBoxes(engine::Node* content, const EquipInfo& record, int level) = 0;
    // Top of the description block, measured down from the content's top.
    virtual float descriptionInset() const = 0;
    virtual void afterIntensify() {}

    // Starts a view: stops the refresh, empties the content node, adds the caption. Returns the
    // content node, or null before the panel has entered the stage.
    engine::Node* beginView();
    void addGoldLabel(engine::Node* content);
    // "剩余金币：<gold>金币", the remaining gold as both views show it.
    static std::string goldText();
    static engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                                   const engine::Vec2& anchor, const engine::Vec2& position);
    // The item's stored level, kept inside 1 to 3 for drawing.
    int shownLevel() const;
    void drawTankDescription(engine::Node* content);

    int m_nItemId = 1;
    int m_nShowType = kIntensifyView;
    engine::Label* m_pGoldLabel = nullptr;
};
