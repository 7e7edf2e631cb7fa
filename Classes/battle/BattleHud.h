#pragma once
// The battle's display: gold, the HP bar, the pause and bomb buttons with the bomb count, the
// level's progress arrow, the combo counter and, once the boss is in, the boss bar. It builds
// them on its own layer above the fight and holds non-owning pointers to what the fight updates
// (the node tree owns them); forget() drops them when the battle leaves the stage. Missing
// pictures leave gaps, never a crash: every pointer may be null.
// Each piece is pinned to the window's edges or middle as it is placed, so a change of window
// moves it to where a display built in that window has it, keeping what it shows.

#include <vector>

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "core/Node.h"
#include "ui/UIButtonObject.h"

namespace engine {
class Label;
class LabelAtlas;
class Node;
}  // namespace engine

class BattleHud {
public:
    // The display's place on the stage.
    static constexpr int kLayerTag = 10;
    static constexpr int kLayerZOrder = 10;
    // On the display.
    static constexpr int kComboTag = 99;
    static constexpr int kBossWarningTag = 103;
    // Button ids of the pause and bomb buttons.
    static constexpr int kPauseButtonId = 0;
    static constexpr int kBombButtonId = 1;

    // Builds the display as the stage's child; the pause and bomb buttons (ids above) call
    // `handler` on `buttons`.
    void build(engine::Node& stage, engine::Ref* buttons, SEL_ControlHandler handler, int comboCount);
    // The combo counter, hidden until the second hit of a run.
    void buildCombo(int count);
    // Shows count, pops the label and fades both out.
    void showCombo(int count);
    void forget();
    // The window (or its safe area) changed: the display takes its size and every pinned piece
    // moves with the edges it is placed from, kept inside the safe area.
    void followWindow(const engine::Size& window);
    // Pins a piece on the display: `edges` is how much of a change of the window's size moves
    // it, per axis (0 for a piece placed from the left or bottom edge, 0.5 from the middle, 1
    // from the right or top edge).
    void pin(engine::Node* piece, const engine::Vec2& edges);

    engine::Node* layer() const { return m_pUILayer; }
    engine::Label* goldLabel() const { return m_pGoldLabel; }
    engine::Node* hpBar() const { return m_pHpBar; }
    engine::Label* bombLabel() const { return m_pBoombLabel; }
    UIButtonObject* pauseButton() const { return m_pPauseButton; }
    UIButtonObject* bombButton() const { return m_pBombButton; }
    engine::Node* timeArrow() const { return m_pTimeArrow; }
    engine::LabelAtlas* comboLabel() const { return m_pComboLabel; }
    engine::Node* bossHpBar() const { return m_pBossHpBar; }
    void setBossHpBar(engine::Node* bar) { m_pBossHpBar = bar; }
    // Where coins fly to.
    const engine::Vec2& goldIconPos() const { return m_goldIconPos; }

private:
    struct Pin {
        // Held while pinned, so a piece that has left the display is told apart from a new one.
        engine::RefPtr<engine::Node> piece;
        engine::Vec2 edges;
    };
    std::vector<Pin> m_pins;
    engine::Vec2 m_goldIconEdges{0, 1};
    // The safe area the pieces were placed inside, in points.
    float m_safeLeft = 0, m_safeTop = 0, m_safeRight = 0, m_safeBottom = 0;
    engine::Node* m_pUILayer = nullptr;
    engine::Label* m_pGoldLabel = nullptr;
    engine::Node* m_pHpBar = nullptr;
    engine::Vec2 m_goldIconPos;
    engine::Label* m_pBoombLabel = nullptr;
    UIButtonObject* m_pPauseButton = nullptr;
    UIButtonObject* m_pBombButton = nullptr;
    engine::Node* m_pTimeArrow = nullptr;
    engine::LabelAtlas* m_pComboLabel = nullptr;
    engine::Node* m_pBossHpBar = nullptr;
};
