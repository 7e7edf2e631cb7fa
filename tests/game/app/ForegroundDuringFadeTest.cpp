// Coming back from the background while the 0.5 s fade into a battle runs. Before the battle is
// on the stage (the first half) there is no fight to hold and nothing opens; once it is on the
// stage the fight is frozen under one pause menu. Either way the fight never runs under a
// modal layer and the first battle's guide never stacks with the pause menu.

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/GameStartLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/GameFightLayer.h"
#include "battle/NewGuildLayer.h"
#include "combat/PlaneFighter.h"
#include "core/Scheduler.h"
#include "core/TransitionFade.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "game/UiTestSupport.h"
#include "ui/UIButtonObject.h"

namespace {

class ForegroundDuringFadeTest : public uitest::UiTest {
protected:
    static constexpr int kFadeFrames = 30;
    static constexpr int kEntranceFrames = 91;

    static int modalLayers(GameFightLayer* battle) {
        int n = 0;
        for (engine::Node* child : battle->getChildren())
            n += child->getTag() == GameFightLayer::kModalDialogTag;
        return n;
    }
    static bool frozen(GameFightLayer* battle) { return director()->getScheduler()->isTargetPaused(battle); }
    static UIButtonObject* buttonIn(engine::Node* node, int id) {
        for (engine::Node* child : node->getChildren()) {
            auto* button = dynamic_cast<UIButtonObject*>(child);
            if (button && button->m_nButtonId == id) return button;
            if (UIButtonObject* found = buttonIn(child, id)) return found;
        }
        return nullptr;
    }
    static void tapButton(UIButtonObject* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        runFrames(1);
    }
    AppDelegate app;
};

TEST_F(ForegroundDuringFadeTest, NoFightRunsUnderAModalLayerAndNeverTwoOfThem) {
    struct Case {
        const char* name;
        bool newPlayer;
        int framesIntoFade;  // when the app goes away and comes back
        bool pauseMenu;      // whether coming back opens it
    };
    const Case cases[] = {
        {"ordinary battle, fade-out half", false, 5, false},
        {"ordinary battle, last frame before the battle enters", false, kFadeFrames / 2 - 1, false},
        {"ordinary battle, fade-in half", false, kFadeFrames / 2 + 5, true},
        {"first battle, fade-out half", true, 5, false},
        {"first battle, fade-in half", true, kFadeFrames / 2 + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        engine::KeyValueStore::instance().reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        runFrames(1);
        GameDataManager::shareInstance()->setIsNew(c.newPlayer);
        const CopterInfo level = GameStartLayer::firstPlayLevel();
        director()->replaceScene(engine::TransitionFade::create(0.5f, GameFightLayer::scene(level)));
        runFrames(c.framesIntoFade);
        GameFightLayer* battle = GameFightLayer::shareInstance();
        ASSERT_NE(battle, nullptr);
        ASSERT_EQ(battle->isRunning(), c.pauseMenu) << "on the stage yet";

        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        runFrames(kFadeFrames + kEntranceFrames + 30);  // the fade and the tank's entrance are over

        PlaneFighter* tank = battle->getTank();
        ASSERT_NE(tank, nullptr);
        if (c.pauseMenu) {
            ASSERT_EQ(modalLayers(battle), 1);
            auto* menu =
                dynamic_cast<FightPauseLayer*>(battle->getChildByTag(GameFightLayer::kModalDialogTag));
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(frozen(battle));
            EXPECT_LT(tank->getPositionX(), 480.f) << "the entrance waits under the menu";
            tapButton(buttonIn(menu, FightPauseLayer::kResumeButtonId));
            EXPECT_EQ(modalLayers(battle), 0);
            runFrames(kEntranceFrames + 5);
        }
        EXPECT_FLOAT_EQ(tank->getPositionX(), 480.f);
        if (c.newPlayer) {
            // The guide alone covers the fight; its button lets the fight go.
            ASSERT_EQ(modalLayers(battle), 1);
            auto* guide =
                dynamic_cast<NewGuildLayer*>(battle->getChildByTag(GameFightLayer::kModalDialogTag));
            ASSERT_NE(guide, nullptr);
            EXPECT_TRUE(frozen(battle));
            runFrames(15);
            tapButton(buttonIn(guide, 0));
        }
        EXPECT_EQ(modalLayers(battle), 0);
        EXPECT_FALSE(frozen(battle));
        const int timeLeft = battle->waves().timeLeft();
        runFrames(61);
        EXPECT_EQ(battle->waves().timeLeft(), timeLeft - 1) << "the fight runs";
    }
}

}  // namespace
