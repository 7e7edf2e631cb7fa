// Faults the monkey found, each named after what the player saw.

#include <gtest/gtest.h>

#include "game/HangarTestSupport.h"
#include "screens/GameMainScene.h"
#include "ui/GameLayer.h"

namespace {

using hangartest::buttonShowing;

class MonkeyFaultsTest : public hangartest::HangarTest {};

// The hangar built itself again for a new window while the exit prompt was up; its new buttons
// registered after the prompt and took taps through it (the shop opened under the prompt).
TEST_F(MonkeyFaultsTest, AfterAResizeUnderTheExitPromptTheScreenBelowTakesNoTap) {
    engine::Scene* hangar = show(GameMainScene::scene());
    GameLayer* screen = dynamic_cast<GameLayer*>(hangar->getChildren().back());
    ASSERT_NE(screen, nullptr);
    screen->keyBackClicked();
    runFrames(1);
    director()->setFrameSize(1280, 720);
    runFrames(2);
    ASSERT_NE(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);

    // Every hangar button below the prompt: none may act.
    engine::Node* prompt = screen->getChildByTag(GameLayer::kExitPromptTag);
    auto insidePrompt = [&](engine::Node* n) {
        for (; n; n = n->getParent())
            if (n == prompt) return true;
        return false;
    };
    std::vector<engine::Node*> below;
    hangartest::collect(
        screen, [&](engine::Node* n) { return dynamic_cast<UIButtonObject*>(n) && !insidePrompt(n); }, below);
    ASSERT_FALSE(below.empty());
    for (engine::Node* button : below) {
        tap(centreOf(button));
        runFrames(1);
        ASSERT_EQ(running(), hangar) << "a hangar button acted under the exit prompt";
    }
    EXPECT_NE(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    // The prompt's own cancel still answers it.
    tapNode(buttonShowing(screen->getChildByTag(GameLayer::kExitPromptTag), "ui/button_tishi02.png"));
    EXPECT_EQ(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
}

}  // namespace
