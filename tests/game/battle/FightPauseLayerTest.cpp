// The pause menu: what it shows, that it freezes the fight exactly, resume, and the way out
// to the main screen.

#include "battle/FightPauseLayer.h"
#include "core/TouchDispatcher.h"
#include "game/FightFlowTestSupport.h"
#include "screens/GameMainScene.h"

namespace {

using fightflow::FightFlowTest;

class FightPauseLayerTest : public FightFlowTest {
protected:
    // The base class sets up first; the level started afterwards replaces whatever battle m_battle
    // held.
    void SetUp() override {
        FightFlowTest::SetUp();
        m_battle = startLevel(level(1, 1, {3}), /*arrive=*/true);
        runFrames(150);  // a few enemies in the sky
    }
    // The menu sits under the same tag as the result dialogs, so the cast tells which of them is
    // open. It gives null when it is not the menu.
    FightPauseLayer* menu() const {
        return dynamic_cast<FightPauseLayer*>(m_battle->getChildByTag(GameFightLayer::kModalDialogTag));
    }
    // The buttons are grandchildren of the menu, inside its box, hence the two loops. The menu has
    // to be open when this is called.
    UIButtonObject* menuButton(int id) const {
        for (engine::Node* box : menu()->getChildren())
            for (engine::Node* child : box->getChildren()) {
                auto* button = dynamic_cast<UIButtonObject*>(child);
                if (button && button->m_nButtonId == id) return button;
            }
        return nullptr;
    }
    // What moves in a running fight.
    std::string snapshot() const {
        std::string state =
            std::to_string(m_battle->waves().timeLeft()) + "|" +
            std::to_string(m_battle->hud().timeArrow()->getPositionX()) + "|" +
            std::to_string(m_battle->getTank()->getPositionX()) + "|" +
            std::to_string(m_battle->getChildByTag(GameFightLayer::kBandFirstTag + 10)->getPositionX());
        for (const EnemyFighter* enemy : m_battle->roster().enemies()) {
            state +=
                "|" + std::to_string(enemy->getPositionX()) + "," + std::to_string(enemy->getPositionY());
        }
        return state + "|" + std::to_string(m_battle->roster().tankBullets().size());
    }
};

TEST_F(FightPauseLayerTest, OpensOverTheFightWithResumeAndMainMenu) {
    m_battle->stopGameCallfun();
    ASSERT_NE(menu(), nullptr);
    UIButtonObject* resume = menuButton(FightPauseLayer::kResumeButtonId);
    UIButtonObject* mainMenu = menuButton(FightPauseLayer::kMainMenuButtonId);
    ASSERT_NE(resume, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    engine::Node* box = resume->getParent();
    EXPECT_EQ(battletest::imageOf(box), "ui/pause_box.png");
    EXPECT_EQ(box->getPosition(), engine::Vec2(480, 320));
    // The box opens sideways, from no width to full width within 13 frames, unlike the result
    // dialog, which unfolds upright.
    EXPECT_FLOAT_EQ(box->getScaleX(), 0.f);
    EXPECT_EQ(battletest::imageOf(resume->getImageSprite()), "ui/button_05.png");
    EXPECT_EQ(battletest::imageOf(mainMenu->getImageSprite()), "ui/button_02.png");
    EXPECT_FLOAT_EQ(resume->getPositionY(), 200);
    EXPECT_FLOAT_EQ(mainMenu->getPositionY(), 120);
    EXPECT_FLOAT_EQ(resume->getPositionX(), box->getContentSize().width * 0.5f);
    runFrames(13);
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.f);

    // Nothing below the menu takes a touch.
    const engine::Vec2 aim = m_battle->getTouchPoint();
    touch(engine::Vec2(100, 500));
    EXPECT_EQ(m_battle->getTouchPoint(), aim);
}

TEST_F(FightPauseLayerTest, ResumeContinuesExactlyWhereTheFightStood) {
    m_battle->stopGameCallfun();
    // One frame goes by before the state is taken, so the comparison starts from a fight that is
    // already frozen.
    runFrames(1);
    const std::string frozen = snapshot();
    // Five seconds at 60 frames a second, long enough for the countdown, the enemies and the
    // bullets to show any movement.
    runFrames(300);
    EXPECT_EQ(snapshot(), frozen);

    // Two stops are in force now, the menu's freeze and the director's pause. Resume has to lift
    // both, or the fight would stay still.
    engine::Director::getInstance()->pause();  // as under the exit prompt
    menu()->onButtonEvent(menuButton(FightPauseLayer::kResumeButtonId));
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(m_battle->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);
    EXPECT_FALSE(isFrozen());
    const int timeLeft = m_battle->waves().timeLeft();
    // One second and a frame. The countdown must drop by exactly 1: a larger drop would mean that
    // the frozen time had been counted afterwards.
    runFrames(61);
    EXPECT_EQ(m_battle->waves().timeLeft(), timeLeft - 1);
}

TEST_F(FightPauseLayerTest, MainMenuLeavesForTheMainScreenWithoutGoldOrProgress) {
    GameDataManager* profile = GameDataManager::shareInstance();
    const int gold = profile->getUserGold();
    // The seven coins belong to the battle only. Leaving by the menu must not pay them out, so the
    // balance is compared with the one read before.
    for (int i = 0; i < 7; ++i) m_battle->getGoldCallFun();
    m_battle->stopGameCallfun();
    menu()->onButtonEvent(menuButton(FightPauseLayer::kMainMenuButtonId));
    runFrames(40);  // a 0.5 s fade
    EXPECT_EQ(GameFightLayer::shareInstance(), nullptr);
    EXPECT_NE(GameMainScene::shareInstance(), nullptr);
    EXPECT_EQ(profile->getUserGold(), gold);
    // The level was started as campaign 1, pass 1, and leaving must not move the player on.
    EXPECT_EQ(profile->getCurrentCopy(), 1);
    EXPECT_EQ(profile->getCurrentPass(), 1);
}

}  // namespace
