#pragma once
// The campaign selection: one card per campaign (the first three of the campaign table) in a
// horizontal table inside the framed dialog; a card's picture opens that campaign's levels.
// The bottom bar leads back to the hangar. The table is read again on every entry.

#include <vector>

#include "base/CurrentInstance.h"
#include "data/CopyInfo.h"
#include "scene/TableView.h"
#include "ui/GameLayer.h"

namespace engine {
class Scene;
}

class GameCopySelectLayer : public GameLayer,
                            public engine::CurrentInstance<GameCopySelectLayer>,
                            public engine::TableViewDataSource,
                            public engine::TableViewDelegate {
public:
    static constexpr unsigned kCardCount = 3;

    static engine::Scene* scene();
    static GameCopySelectLayer* create();
    static GameCopySelectLayer* shareInstance() { return current(); }
    bool initLayer();
    ~GameCopySelectLayer() override;

    void onEnter() override;

    void initButton();
    void initTableView();
    void onButtonEvent(engine::Ref* sender, ControlEvent event);

    engine::TableView* getTableView() const { return m_pTableView; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Three cards, or fewer when the table lists fewer campaigns.
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    const char* className() const override { return "GameCopySelectLayer"; }

protected:
    void buildContent() override;
    void layoutForWindow(const engine::Size& window) override;

private:
    GameCopySelectLayer() = default;

    std::vector<CopyInfo> m_vecCopyInfo;
    engine::TableView* m_pTableView = nullptr;
};
