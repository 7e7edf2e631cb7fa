#pragma once
// The hangar's bottom-bar strip: hit points on the left plate, gold on the right, 360 x 63
// points, placed by its anchor. While on the stage it refreshes every 0.1 s, and each refresh
// recomputes and stores the fighting tank's hit points first, which keeps the stored value
// current before a battle reads it. Content exists only while the header is on the stage.

#include "scene/Layer.h"

namespace engine {
class Label;
}

class GameGoldAndHpLayer : public engine::Layer {
public:
    static constexpr float kRefreshInterval = 0.1f;

    static GameGoldAndHpLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The refresh the 0.1 s timer calls.
    void update(float dt) override;

    engine::Label* getGoldLabel() const { return m_pGoldLabel; }
    engine::Label* getHpLabel() const { return m_pHpLabel; }

    const char* className() const override { return "GameGoldAndHpLayer"; }

private:
    engine::Label* m_pGoldLabel = nullptr;
    engine::Label* m_pHpLabel = nullptr;
};
