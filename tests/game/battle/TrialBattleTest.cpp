// The first battle: the guide over the frozen fight, and every way out of it ending the
// player's new state (victory, pause menu, defeat), after which the next battle is ordinary.

#include <functional>
#include <string>

#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/NewGuildLayer.h"
#include "combat/PlaneFighter.h"
#include "game/BattleTestSupport.h"
#include "ui/UIButtonObject.h"

namespace {

using battletest::BattleTest;

// Searches depth first: a child is tested before its own children, and the first match in child
// order wins if two buttons share an id. The root itself isn't tested and must not be null. With
// no match the result is null, which tapNode reports as a failure.
UIButtonObject* findButton(engine::Node* root, int id) {
    for (engine::Node* child : root->getChildren()) {
        auto* button = dynamic_cast<UIButtonObject*>(child);
        if (button && button->m_nButtonId == id) return button;
        if (UIButtonObject* found = findButton(child, id)) return found;
    }
    return nullptr;
}

// Looks at direct children only, unlike findButton, and returns the first one of type T or of a
// type derived from it, or null if there is none. The parent must not be null.
template <typename T>
T* childOf(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) return typed;
    return nullptr;
}

class TrialBattleTest : public BattleTest {
protected:
    // Presses the middle of a node through the touch dispatcher, so the tap takes the same route
    // as a player's finger. A node of 100 by 40 is hit at its local point (50, 20), converted to
    // world coordinates. A null node fails the test, but the assertion returns from this helper
    // only and the caller carries on.
    static void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        // Press and release carry the same touch id and position, with one frame between them, so
        // they read as one tap.
        touches->touchBegan(1, at);
        runFrames(1);
        touches->touchEnded(1, at);
    }
    // Takes the first button directly under the guide, so no button id is needed. A battle without
    // a guide fails here and nothing is tapped.
    static void pressGuideButton(GameFightLayer* battle) {
        NewGuildLayer* guide = childOf<NewGuildLayer>(battle);
        ASSERT_NE(guide, nullptr);
        tapNode(childOf<UIButtonObject>(guide));
    }
    // Names the screen by the class of the running scene's first child. No scene, or a scene
    // without children, gives an empty name, which the comparison with an expected screen then
    // reports.
    static std::string runningScreen() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return "";
        return scene->getChildren()[0]->className();
    }
};

TEST_F(TrialBattleTest, GuideHoldsTheClockAndTheWavesUntilItsButton) {
    GameFightLayer* battle = startBattle(/*arrive=*/true, /*newPlayer=*/true);
    engine::Node* guide = battle->getChildByTag(GameFightLayer::kModalDialogTag);
    ASSERT_NE(dynamic_cast<NewGuildLayer*>(guide), nullptr);
    EXPECT_EQ(guide->getZOrder(), 20);
    // Kept to show that the touch below doesn't move the tank.
    const float tankX = battle->getTank()->getPositionX();

    touch(engine::Vec2(100, 500));  // swallowed by the guide
    // 300 frames are five seconds, room for several clock ticks and for six waves of 48 frames, so
    // an unchanged clock and an empty roster mean that both are really held.
    runFrames(300);
    EXPECT_EQ(battle->waves().timeLeft(), GameFightLayer::kLevelSeconds);
    EXPECT_TRUE(battle->roster().enemies().empty());
    EXPECT_EQ(battle->getTank()->getPositionX(), tankX);
    // The touch point is still (480, 320) and not the (100, 500) just touched. The same touch is
    // repeated once the guide is gone, and then it does get through.
    EXPECT_EQ(battle->getTouchPoint(), engine::Vec2(480, 320));
    battle->stopGameCallfun();  // no pause menu over the guide
    EXPECT_EQ(childOf<FightPauseLayer>(battle), nullptr);

    pressGuideButton(battle);
    EXPECT_EQ(battle->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);
    // One frame more than a second: the clock has ticked once, and the first wave, due after 48
    // frames, has had time to come.
    runFrames(61);
    EXPECT_EQ(battle->waves().timeLeft(), GameFightLayer::kLevelSeconds - 1);
    EXPECT_FALSE(battle->roster().enemies().empty());
    touch(engine::Vec2(100, 500));
    EXPECT_EQ(battle->getTouchPoint(), engine::Vec2(100, 500));

    // The trial tank's bar is measured against its own 100000, so a hit barely shortens it.
    const int before = battle->getTank()->getBlood();
    battle->updateTankHp(-1000);
    runFrames(10);
    // A full 100000 less 1000 leaves 99000, a scale of 0.99, which is above the 0.98 asked for
    // below.
    EXPECT_NEAR(battle->hud().hpBar()->getScaleX(), (before - 1000) / 100000.0, 1e-5);
    EXPECT_GT(battle->hud().hpBar()->getScaleX(), 0.98f);
}

TEST_F(TrialBattleTest, AReturningPlayerGetsNeitherGuideNorTrialTank) {
    // Set before the battle is created, so that the tank found in it can be compared with the
    // profile's choice.
    GameDataManager::shareInstance()->setCurrentFightTank(1);
    GameFightLayer* battle = startBattle(/*arrive=*/true, /*newPlayer=*/false);
    EXPECT_FALSE(battle->isTrial());
    EXPECT_EQ(battle->getTank()->getTankId(), 1);
    EXPECT_EQ(battle->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);
    // No button is pressed here: the clock runs by itself, and 61 frames take one second off it.
    runFrames(61);
    EXPECT_EQ(battle->waves().timeLeft(), GameFightLayer::kLevelSeconds - 1);
}

// Runs the same story for each row of the table: a new player's battle, one way out of it, the
// main screen, then a second battle that must be ordinary. The new state and the value of
// equipment 2 are read before and after the exit, so the change from 3 to 1 is seen to happen.
TEST_F(TrialBattleTest, EveryWayOutOfTheFirstBattleEndsTheNewState) {
    struct Exit {
        const char* name;
        // Gets a running battle with the guide already closed and has to set off the return to the
        // main screen. The loop waits for the fade and checks the result. A failed assertion
        // inside leaves this function only, so the loop's checks still run.
        std::function<void(GameFightLayer*)> leave;
    };
    const Exit exits[] = {
        {"victory",
         [](GameFightLayer* battle) {
             battle->fightSuccess();
             // The new state ends at the victory itself, while the battle is still up.
             GameDataManager* profile = GameDataManager::shareInstance();
             EXPECT_FALSE(profile->getIsNew());
             EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 1);
             FightOverRewardLayer* reward = childOf<FightOverRewardLayer>(battle);
             FightDialog* dialog = childOf<FightDialog>(battle);
             ASSERT_NE(reward, nullptr);
             ASSERT_NE(dialog, nullptr);
             // The reward lies above the dialog, which is why its close button is tapped first and
             // the dialog's second.
             EXPECT_GT(reward->getZOrder(), dialog->getZOrder());
             runFrames(45);
             tapNode(findButton(reward, FightOverRewardLayer::kCloseButtonId));
             tapNode(findButton(dialog, FightDialog::kCloseButtonId));
         }},
        {"pause menu",
         [](GameFightLayer* battle) {
             battle->stopGameCallfun();
             FightPauseLayer* menu = childOf<FightPauseLayer>(battle);
             ASSERT_NE(menu, nullptr);
             runFrames(15);
             tapNode(findButton(menu, FightPauseLayer::kMainMenuButtonId));
         }},
        {"defeat",
         [](GameFightLayer* battle) {
             // Takes off the tank's full maximum in one hit, enough to destroy it whatever blood
             // it has left.
             battle->updateTankHp(-battle->getMaxHp());
             runFrames(10);
             FightDialog* dialog = childOf<FightDialog>(battle);
             ASSERT_NE(dialog, nullptr);
             EXPECT_EQ(dialog->getType(), FIGHT_DIALOG_LOSE);
             runFrames(30);
             tapNode(findButton(dialog, FightDialog::kCloseButtonId));
         }},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        // Has to come before the battle is started: the round before has ended the new state in
        // the stored profile, and this round needs a player who is still new.
        engine::KeyValueStore::instance().reset();
        GameDataManager* profile = GameDataManager::shareInstance();
        GameFightLayer* battle = startBattle(/*arrive=*/true, /*newPlayer=*/true);
        ASSERT_TRUE(battle->isTrial());
        pressGuideButton(battle);
        runFrames(30);
        // Closing the guide alone must not end the new state; that is left to the exit below.
        EXPECT_TRUE(profile->getIsNew());
        EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 3);

        exit.leave(battle);
        runFrames(70);  // the fade out of the battle
        EXPECT_EQ(GameFightLayer::shareInstance(), nullptr);
        EXPECT_EQ(runningScreen(), "GameMainScene");
        EXPECT_FALSE(profile->getIsNew());
        EXPECT_EQ(profile->getIntensifyValueFromEquipId(2), 1);

        // The next battle is an ordinary one.
        engine::Director::getInstance()->runWithScene(GameFightLayer::scene(firstLevel()));
        // Waits one frame more than the entrance takes, so the checks meet a battle that has
        // arrived.
        runFrames(1 + kEntranceFrames);
        GameFightLayer* next = GameFightLayer::shareInstance();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->isTrial());
        EXPECT_EQ(next->getTank()->getTankId(), profile->getCurrentFightTank());
        EXPECT_EQ(next->getChildByTag(GameFightLayer::kModalDialogTag), nullptr);
        // The round ends by resetting the director, as it began by resetting the store, so that
        // one way out can't lean on what another left behind.
        engine::Director::getInstance()->reset();
    }
}

}  // namespace
