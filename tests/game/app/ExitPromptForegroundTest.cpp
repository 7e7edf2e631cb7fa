// Coming back from the background while the battle's exit prompt is open: the prompt stays the
// one thing the player can answer, and cancelling it lets the fight drive on.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "battle/GameFightLayer.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "game/UiTestSupport.h"
#include "ui/GameTipDialog.h"
#include "ui/UIButtonObject.h"

namespace {

class ExitPromptForegroundTest : public uitest::UiTest {
protected:
    GameFightLayer* startBattle() {
        GameDataManager::shareInstance()->setIsNew(false);
        CopterInfo level;
        level.id = 1;
        level.copyId = 1;
        level.planes = {1, 2};
        level.boss = 1;
        level.scene = 1;
        director()->replaceScene(GameFightLayer::scene(level));
        runFrames(2);
        return GameFightLayer::shareInstance();
    }
    static int childrenTagged(engine::Node* node, int tag) {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += child->getTag() == tag;
        return n;
    }
    static UIButtonObject* lastButtonIn(engine::Node* node) {
        UIButtonObject* last = dynamic_cast<UIButtonObject*>(node);
        for (engine::Node* child : node->getChildren()) {
            if (UIButtonObject* found = lastButtonIn(child)) last = found;
        }
        return last;
    }
    AppDelegate app;
};

TEST_F(ExitPromptForegroundTest, PromptOpenAcrossTheBackgroundStaysAnswerableAndCancelResumes) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GameFightLayer* battle = startBattle();
    ASSERT_NE(battle, nullptr);

    battle->keyBackClicked();
    ASSERT_EQ(childrenTagged(battle, 1546), 1);
    ASSERT_TRUE(director()->isPaused());

    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    runFrames(30);
    // A pause menu added here would open its box under the paused director (scale 0, no
    // buttons to reach) and swallow every touch, the prompt's included: the game would be stuck.
    EXPECT_EQ(childrenTagged(battle, GameFightLayer::kModalDialogTag), 0);

    auto* prompt = dynamic_cast<GameTipDialog*>(battle->getChildByTag(1546));
    ASSERT_NE(prompt, nullptr);
    UIButtonObject* cancel = lastButtonIn(prompt);  // OK comes first, cancel after it
    ASSERT_NE(cancel, nullptr);
    tap(centreOf(cancel));
    runFrames(2);
    EXPECT_EQ(battle->getChildByTag(1546), nullptr);
    EXPECT_FALSE(director()->isPaused());
}

}  // namespace
