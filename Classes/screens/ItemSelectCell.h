#pragma once
// The shop's panel for one item: in the upgrade view all three levels side by side with the
// current one framed in gold; in the buy view the item's description and price, and a buy
// button that takes the gold and adds a bomb or the item. After each upgrade or buy attempt
// the shop redraws what shows the change.

#include "screens/IntensifyPanel.h"

class ItemSelectCell : public IntensifyPanel {
public:
    // The item description's lines wrap at this width.
    static constexpr float kDescriptionWidth = 250;

    static ItemSelectCell* create(int id, int showType);

    void drawItemInfo(engine::Node* content) override;
    void onBuyButtonEvent(engine::Ref* sender, ControlEvent event) override;

    const char* className() const override { return "ItemSelectCell"; }

protected:
    void drawIntensifyBoxes(engine::Node* content, const EquipInfo& record, int level) override;
    float descriptionInset() const override { return 30; }
    void afterIntensify() override;

private:
    ItemSelectCell() = default;
};
