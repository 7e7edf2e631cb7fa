#pragma once
// The hangar's panel for a tank, the armour or the missile: in the upgrade view the current
// level beside the next one (a lock and "???" past the last level). Everything it is shown for
// is owned, so its buy view is never used and its buy button does nothing. An upgraded tank's
// carousel card shows the new level at once.

#include "screens/IntensifyPanel.h"

class TankInfoCell : public IntensifyPanel {
public:
    static TankInfoCell* create(int id, int showType);

    const char* className() const override { return "TankInfoCell"; }

protected:
    void drawIntensifyBoxes(engine::Node* content, const EquipInfo& record, int level) override;
    float descriptionInset() const override { return 10; }
    void afterIntensify() override;

private:
    TankInfoCell() = default;
};
