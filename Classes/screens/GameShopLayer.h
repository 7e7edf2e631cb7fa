#pragma once
// The shop: every entry of the item table as a grid of picture buttons on the left (two
// columns, three rows in view; a longer table scrolls), and on the right the upgrade or buy
// panel of the selected item. Entered fresh each time with item 1 selected; built again in a
// new window shape with the selection and the grid's scroll kept.

#include <vector>

#include "base/CurrentInstance.h"
#include "base/RefArray.h"
#include "data/ItemInfo.h"
#include "scene/TableView.h"
#include "ui/GameLayer.h"

namespace engine {
class Scene;
}

class GameShopLayer : public GameLayer,
                      public engine::CurrentInstance<GameShopLayer>,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int kDialogTag = 10;
    static constexpr int kGridTag = 11;
    static constexpr int kPanelTag = 12;
    static constexpr int kPictureTag = 111;
    static constexpr int kMarkTag = 222;
    static constexpr float kGridWidth = 246;
    static constexpr float kGridHeight = 362;

    static engine::Scene* scene();
    static GameShopLayer* create();
    static GameShopLayer* shareInstance() { return current(); }
    bool initLayer();
    ~GameShopLayer() override;

    void onEnter() override;
    void onExit() override;

    void drawLeftPanel();
    void drawRightPanel(int id);
    void drawItem(engine::Node* button, const ItemInfo& record);
    void itemBtnCallback(engine::Ref* sender, ControlEvent event);
    void onButtonEvent(engine::Ref* sender, ControlEvent event);
    void initButton();

    int getSelectedId() const { return m_nSelectedId; }
    const engine::RefArray<UIButtonObject>& getItemButtons() const { return m_pItemButtons; }

    // The grid: one table row per two items.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    const char* className() const override { return "GameShopLayer"; }

protected:
    void buildContent() override;
    void layoutForWindow(const engine::Size& window) override;

private:
    GameShopLayer() = default;
    engine::TableView* gridTable() const;

    engine::RefArray<UIButtonObject> m_pItemButtons;
    int m_nSelectedId = 1;
    std::vector<ItemInfo> m_vecItems;
};
