// The battle's display: layout, the counters it keeps, the pause button and the combo.

#include "battle/FightPauseLayer.h"
#include "game/FightFlowTestSupport.h"

namespace {

using fightflow::FightFlowTest;

// Builds on a started battle from the fixture and reads the display through hud() and its child
// nodes. The tests act through the same calls as play does, button presses and hit checks, and
// then look at labels and images. Some values are set at once and others only on a frame, so where
// runFrames stands in a test is part of what it checks.
class BattleHudTest : public FightFlowTest {
protected:
    // Looks only at direct children and returns the first one made from the image, or null. An
    // image nested deeper is not found, so the layout test also pins that the frame, icons and bar
    // hang straight from the display.
    engine::Node* shown(const std::string& image, engine::Node* parent) const {
        for (engine::Node* child : parent->getChildren())
            if (battletest::imageOf(child) == image) return child;
        return nullptr;
    }
    // An aircraft with 0 hit points falls at the next hit check, so no bullet is needed and no
    // frame passes between kills.
    void kill() {
        addEnemy(1, engine::Vec2(300, 450), 0);
        m_battle->hitFun(0);
    }
};

TEST_F(BattleHudTest, DisplayIsLaidOutFromTheWindowCorners) {
    engine::Node* display = m_battle->hud().layer();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getTag(), GameFightLayer::kUILayerTag);
    EXPECT_EQ(display->getZOrder(), GameFightLayer::kUILayerZOrder);
    EXPECT_EQ(display->getContentSize(), engine::Size(960, 640));

    engine::Node* status = shown("ui/left-top.png", display);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(status->getPosition(), engine::Vec2(20, 630));
    // The frame hangs by its top left corner at (20, 630), so half its height below 630 is its
    // middle line. The icon sits there, 30 to the right of the frame's left edge.
    const engine::Vec2 icon(50, 630 - status->getContentSize().height * 0.5f);
    EXPECT_EQ(m_battle->hud().goldIconPos(), icon);
    ASSERT_NE(shown("ui/icon-gold.png", display), nullptr);
    EXPECT_EQ(shown("ui/icon-gold.png", display)->getPosition(), icon);
    EXPECT_EQ(m_battle->hud().goldLabel()->getString(), "0");
    EXPECT_EQ(m_battle->hud().goldLabel()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    ASSERT_NE(shown("ui/icon-hp.png", display), nullptr);
    EXPECT_EQ(shown("ui/icon-hp.png", display)->getPosition(), icon + engine::Vec2(190, 0));
    EXPECT_EQ(m_battle->hud().hpBar()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(m_battle->hud().hpBar()->getScaleX(), 1.f);  // filled in over the entrance

    UIButtonObject* pause = hudButton(GameFightLayer::kPauseButtonId);
    UIButtonObject* bomb = hudButton(GameFightLayer::kBombButtonId);
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(bomb, nullptr);
    // Each button sits inside a parent that carries the placement, so position, anchor and scale
    // are read from the parent. In a 960 by 640 window, (950, 630) with a top right anchor leaves
    // a margin of 10 on both sides.
    EXPECT_EQ(pause->getParent()->getPosition(), engine::Vec2(950, 630));
    EXPECT_EQ(pause->getParent()->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_EQ(bomb->getParent()->getPosition(), engine::Vec2(10, 10));
    EXPECT_FLOAT_EQ(bomb->getParent()->getScale(), 1.3f);
    EXPECT_TRUE(pause->getHaveMusic());
    EXPECT_FALSE(bomb->getHaveMusic());

    engine::Node* bar = shown("ui/jindu.png", display);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(950 - bar->getContentSize().width, 10));
    EXPECT_EQ(m_battle->hud().timeArrow()->getParent(), bar);
    EXPECT_EQ(m_battle->hud().timeArrow()->getPosition(),
              engine::Vec2(0, bar->getContentSize().height * 0.5f));

    engine::Node* combo = display->getChildByTag(GameFightLayer::kComboTag);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getPosition(), engine::Vec2(730, 485));
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(m_battle->hud().comboLabel()->isVisible());
}

TEST_F(BattleHudTest, BombCountFollowsTheProfileFromTheNextFrame) {
    m_battle = startLevel(level(1, 1, {}), /*arrive=*/true);
    // The stock changes after the battle has started, so the label still reads 0 until a frame
    // copies the new count.
    GameDataManager::shareInstance()->setBoombNum(3);
    EXPECT_EQ(m_battle->hud().bombLabel()->getString(), "0");
    runFrames(1);
    EXPECT_EQ(m_battle->hud().bombLabel()->getString(), "3");
}

TEST_F(BattleHudTest, PauseButtonFreezesTheFightUnderOneMenu) {
    press(GameFightLayer::kPauseButtonId);
    auto* menu = dynamic_cast<FightPauseLayer*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), GameLayer::kTopZOrder);
    EXPECT_TRUE(isFrozen());
    // A second press with the menu already open must not stack another one, hence the count over
    // all children below.
    press(GameFightLayer::kPauseButtonId);
    int menus = 0;
    for (engine::Node* child : m_battle->getChildren())
        menus += dynamic_cast<FightPauseLayer*>(child) ? 1 : 0;
    EXPECT_EQ(menus, 1);
}

TEST_F(BattleHudTest, ComboShowsFromTheSecondKillAndRestartsAfterAHit) {
    engine::Node* background = m_battle->hud().layer()->getChildByTag(GameFightLayer::kComboTag);
    engine::LabelAtlas* number = m_battle->hud().comboLabel();
    kill();
    EXPECT_FALSE(number->isVisible());
    for (int expected = 2; expected <= 5; ++expected) {
        kill();
        EXPECT_TRUE(background->isVisible());
        EXPECT_TRUE(number->isVisible());
        EXPECT_EQ(number->getString(), std::to_string(expected));
    }
    // The kills above ran without a frame in between, so these six frames show the pop of the
    // fifth kill.
    runFrames(6);
    EXPECT_FLOAT_EQ(number->getScale(), 2.f);  // the pop
    runFrames(framesFor(1.5f));
    EXPECT_EQ(background->getOpacity(), 0);
    EXPECT_EQ(number->getOpacity(), 0);

    // The hit sets the count back, so the next kill is number 1 again. That kill leaves the label
    // alone, which is why it still holds the faded "5".
    m_battle->tankHitCallFun();
    kill();
    EXPECT_EQ(m_battle->getComboCount(), 1);
    EXPECT_EQ(number->getString(), "5");  // a first kill shows nothing
    EXPECT_EQ(number->getOpacity(), 0);
}

}  // namespace
