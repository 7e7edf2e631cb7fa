#pragma once
// One tank card of the carousel (358 x 290, placed by its anchor): the card background and the
// tank's picture at its current upgrade level, bobbing. The content is read from the profile
// and the tank table each time the card enters the stage and dropped when it leaves, so a card
// moved between slots shows the latest upgrade; `refresh` reads it again in place after an
// upgrade. Opacity set on the card reaches all its parts.

#include "scene/Sprite.h"

class TankCell : public engine::Sprite {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kPictureTag = 1;

    static TankCell* create(int tankId);
    bool initCell(int tankId);

    int getTankId() const { return m_nTankId; }
    // Rebuilds the content from the profile while the card is on the stage; the picture's bob
    // starts again from its rest.
    void refresh();

    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;

    const char* className() const override { return "TankCell"; }

private:
    TankCell() = default;
    void buildContent();

    int m_nTankId = 1;
};
