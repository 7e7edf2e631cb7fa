// The game's rules the monkey checks after every step (MonkeyScreenView::check): each planted
// fault is named, and the same scene without it passes.

#include <gtest/gtest.h>

#include <string>

#include "app/MonkeyScreenView.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "data/GameDataManager.h"
#include "game/GameStageTestSupport.h"
#include "ui/GameLayer.h"
#include "ui/GameTipDialog.h"
#include "ui/UIButtonObject.h"

namespace {

// Plants one fault at a time in an empty scene and reads what MonkeyScreenView::check() answers:
// an empty string when the rules hold, otherwise a text that says() searches for the expected
// words. Tests mostly check an allowed state first and then change it, so the fault can only come
// from that change. The view remembers gold and progress from one check() to the next, so the
// order and number of the calls matter.
class MonkeyRulesTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        scene = runEmptyScene();
        // Attached once the scene is running; the check that follows proves the bare scene has no
        // fault of its own to confuse a test.
        view.attach();
        EXPECT_EQ(view.check(), "");
    }
    static GameTipDialog* dialog() { return GameTipDialog::create("提示", nullptr, nullptr, nullptr); }
    static UIButtonObject* button() {
        return UIButtonObject::create("ui/button_tishi01.png", "ui/button_tishi01.png", nullptr, nullptr);
    }
    static bool says(const std::string& fault, const std::string& part) {
        return fault.find(part) != std::string::npos;
    }

    engine::Scene* scene = nullptr;
    MonkeyScreenView view;
};

TEST_F(MonkeyRulesTest, TwoDialogsAtOnceExceptTheExitPromptOverAnother) {
    scene->addChild(dialog());
    runFrames(1);
    EXPECT_EQ(view.check(), "");
    GameTipDialog* prompt = dialog();
    // The tag is what excuses this second dialog. The third one, added below without it, makes two
    // ordinary dialogs and breaks the rule.
    prompt->setTag(GameLayer::kExitPromptTag);
    scene->addChild(prompt);
    runFrames(1);
    EXPECT_EQ(view.check(), "");
    scene->addChild(dialog());
    runFrames(1);
    EXPECT_TRUE(says(view.check(), "two dialogs at once: the GameTipDialog over the GameTipDialog"))
        << view.check();
}

TEST_F(MonkeyRulesTest, AVisibleButtonOutsideTheWindow) {
    UIButtonObject* b = button();
    // A button without any size would still fit inside the window at x = 955, and the fault below
    // would never appear.
    ASSERT_GT(b->getContentSize().width, 0.f);
    b->setPosition(480, 320);
    scene->addChild(b);
    runFrames(1);
    EXPECT_EQ(view.check(), "");
    // Leaves 5 units to the right edge at 960, less than the button needs. No frame runs before
    // the check, so the position is read as it stands.
    b->setPosition(955, 320);
    EXPECT_TRUE(says(view.check(), "lies outside the 960 x 640 window")) << view.check();
    // Same place, but hidden: the rule covers only buttons that can be seen.
    b->setVisible(false);
    EXPECT_EQ(view.check(), "");
}

TEST_F(MonkeyRulesTest, AHandlerBeneathTheTopDialogTakingATouch) {
    scene->addChild(dialog());
    runFrames(1);
    // Registered after the dialog but not part of it: the dispatcher asks it first.
    UIButtonObject* below = button();
    below->setPosition(100, 100);
    // The z-order of -1 puts the button under the dialog, although it was added later.
    scene->addChild(below, -1);
    runFrames(1);
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    const engine::Vec2 at = below->convertToWorldSpace(
        engine::Vec2(below->getContentSize().width / 2, below->getContentSize().height / 2));
    // Pressed and released at the button's centre before check() is called, so the view has to
    // report a touch that is already over.
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
    EXPECT_TRUE(says(view.check(), "took a touch beneath the GameTipDialog")) << view.check();
}

TEST_F(MonkeyRulesTest, TheKeysFocusBeneathTheTopDialog) {
    UIButtonObject* below = button();
    below->setPosition(200, 200);
    scene->addChild(below);
    runFrames(1);
    engine::ControlInput* controls = engine::Director::getInstance()->getControls();
    controls->handle(engine::InputEvent::key(engine::Key::Tab, true));
    controls->handle(engine::InputEvent::key(engine::Key::Tab, false));
    // Makes sure Tab really put the focus on the button; without that, the empty answer on the
    // next line would prove nothing.
    ASSERT_EQ(controls->focus().shownFocus(), below);
    EXPECT_EQ(view.check(), "") << "no dialog: the focus may be anywhere";

    // A dialog the player sees but the touch dispatcher does not hold as modal: the focus
    // stays on the screen below it, where Return would press through the dialog.
    GameTipDialog* unheld = dialog();
    scene->addChild(unheld);
    runFrames(1);
    unheld->setTouchEnabled(false);
    runFrames(1);
    EXPECT_TRUE(
        says(view.check(),
             "the keys' focus is on button 0 of Scene (ui/button_tishi01.png) beneath the GameTipDialog"))
        << view.check();
}

TEST_F(MonkeyRulesTest, NegativeGoldProgressGoingBackAndGoldLostWithNothingBought) {
    GameDataManager* profile = GameDataManager::shareInstance();
    profile->setIsNew(false);
    profile->setCurrentCopy(2);
    profile->setCurrentPass(3);
    profile->setUserGold(500);
    profile->setBoombNum(1);
    // Sets the starting point for the comparisons below: 500 gold and 1 bomb.
    EXPECT_EQ(view.check(), "");
    // Spending on a bomb: fine.
    profile->setUserGold(400);
    profile->setBoombNum(2);
    // Gold fell by 100 while the bombs rose from 1 to 2, which counts as a purchase. This check
    // also makes 400 the new amount to compare with, hence "from 400 to 300" below, where the
    // bombs stay at 2.
    EXPECT_EQ(view.check(), "");
    profile->setUserGold(300);
    EXPECT_TRUE(says(view.check(), "the gold went down from 400 to 300 with nothing bought")) << view.check();

    // A new view has no memory of the gold fault above. Its first check must come before the level
    // is lowered, since that is where it learns of campaign 2 level 3.
    MonkeyScreenView fresh;
    fresh.attach();
    EXPECT_EQ(fresh.check(), "");
    profile->setCurrentPass(1);
    EXPECT_TRUE(says(fresh.check(), "progress went back from campaign 2 level 3 to campaign 2 level 1"))
        << fresh.check();

    MonkeyScreenView another;
    another.attach();
    // Written straight to the store under its key instead of through setUserGold. A negative
    // amount is a fault by itself, so this view reports it on its first check.
    engine::KeyValueStore::instance().setInt("G_gold", -5);
    EXPECT_TRUE(says(another.check(), "the gold is negative (-5)")) << another.check();
}

}  // namespace
