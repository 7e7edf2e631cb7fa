// The modal tip dialog: it blocks the screen behind it, closes before the owner's handler
// runs, and lets that handler open the next dialog.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/UiTestSupport.h"
#include "scene/Layer.h"
#include "ui/GameTipDialog.h"

namespace {

// A screen with one button of its own and a low-priority catch-all behind everything.
class Screen : public engine::Layer {
public:
    // The reference from new is handed to the autorelease pool, so the caller must attach the
    // screen to a parent promptly; SetUp adds it to the scene straight away.
    static Screen* create() {
        auto* screen = new Screen();
        screen->init();
        screen->autorelease();
        return screen;
    }
    bool init() override {
        engine::Layer::init();
        setTouchEnabled(true);  // priority 0, like the battle's drive handler
        ownButton = UIButtonObject::create("ui/close.png", "ui/close.png", this,
                                           control_selector(Screen::ownButtonEvent));
        ownButton->setPosition(100, 100);
        addChild(ownButton);
        return true;
    }
    // Claims each touch that gets this far, so a count of zero proves that something in front
    // swallowed the tap.
    bool onTouchBegan(engine::Touch*) override {
        ++backgroundTouches;
        return true;
    }
    void ownButtonEvent(engine::Ref*, ControlEvent) { ++ownButtonTaps; }
    void confirmEvent(engine::Ref* sender, ControlEvent) { answer("confirm", sender); }
    void cancelEvent(engine::Ref* sender, ControlEvent) { answer("cancel", sender); }

    // A null cancel handler yields a dialog with a single button. The z-order is the largest
    // 32-bit int, which keeps the dialog above the screen's other children.
    GameTipDialog* openDialog(bool withCancel) {
        GameTipDialog* dialog =
            GameTipDialog::create("测试", this, control_selector(Screen::confirmEvent),
                                  withCancel ? control_selector(Screen::cancelEvent) : nullptr);
        addChild(dialog, 2147483647);
        return dialog;
    }
    // Looks at direct children, which is where openDialog puts its dialogs; the cast gives null,
    // and so adds 0, for other nodes such as ownButton.
    int dialogCount() const {
        int n = 0;
        for (engine::Node* child : getChildren()) n += dynamic_cast<GameTipDialog*>(child) ? 1 : 0;
        return n;
    }

    // One handler call. The sender is kept for comparing addresses and must not be dereferenced,
    // since its dialog has been closed by then.
    struct Answer {
        const char* which;
        engine::Ref* sender;
        int dialogsOpen;  // dialogs on the screen while the handler ran
    };
    std::vector<Answer> answers;
    // Optional work run inside the next answer; empty means the handler just records.
    std::function<void()> duringAnswer;
    UIButtonObject* ownButton = nullptr;
    int ownButtonTaps = 0;
    int backgroundTouches = 0;

private:
    // The entry is stored before the work runs, so dialogsOpen does not count a dialog that the
    // work itself opens.
    void answer(const char* which, engine::Ref* sender) {
        answers.push_back({which, sender, dialogCount()});
        // A copy, so the work may clear or replace itself.
        if (std::function<void()> work = duringAnswer) work();
    }
};

// The dialog's buttons, OK first.
std::vector<UIButtonObject*> buttonsOf(GameTipDialog* dialog) {
    // Filled depth first in child order, so "OK first" holds as long as the dialog adds OK before
    // cancel.
    std::vector<UIButtonObject*> buttons;
    // A std::function rather than auto, because the lambda has to call itself by name through the
    // captured reference.
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* button = dynamic_cast<UIButtonObject*>(child)) buttons.push_back(button);
            walk(child);
        }
    };
    walk(dialog);
    return buttons;
}

class GameTipDialogTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        screen = Screen::create();
        scene->addChild(screen);
    }
    Screen* screen = nullptr;
};

// The first tap would hit the screen's own button and the second, far from it, the catch-all
// layer. The dialog must also survive both: a tap outside its buttons does not dismiss it.
TEST_F(GameTipDialogTest, BlocksEveryControlBehindIt) {
    screen->openDialog(true);
    tap(centreOf(screen->ownButton));
    tap(engine::Vec2(900, 600));
    runFrames(1);
    EXPECT_EQ(screen->ownButtonTaps, 0);
    EXPECT_EQ(screen->backgroundTouches, 0);
    EXPECT_EQ(screen->dialogCount(), 1);
    EXPECT_TRUE(screen->answers.empty());
}

TEST_F(GameTipDialogTest, EachButtonClosesTheDialogBeforeItsHandlerRuns) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "OK" : "cancel");
        // Each round starts empty, so answers[0] belongs to the button pressed in this round.
        screen->answers.clear();
        GameTipDialog* dialog = screen->openDialog(true);
        std::vector<UIButtonObject*> buttons = buttonsOf(dialog);
        ASSERT_EQ(buttons.size(), 2u);
        // Saved before the tap because the tap removes the dialog; afterwards the pointer serves
        // for comparison alone.
        UIButtonObject* pressed = buttons[which];
        tap(centreOf(pressed));
        runFrames(1);
        ASSERT_EQ(screen->answers.size(), 1u);
        EXPECT_STREQ(screen->answers[0].which, which == 0 ? "confirm" : "cancel");
        EXPECT_EQ(screen->answers[0].sender, pressed);
        // Zero means the dialog had already left the screen's children when the handler was
        // called.
        EXPECT_EQ(screen->answers[0].dialogsOpen, 0);
        EXPECT_EQ(screen->dialogCount(), 0);
    }
    // With the dialog gone the screen works again.
    tap(centreOf(screen->ownButton));
    EXPECT_EQ(screen->ownButtonTaps, 1);
}

TEST_F(GameTipDialogTest, HandlerMayOpenTheNextDialog) {
    GameTipDialog* first = screen->openDialog(false);
    GameTipDialog* second = nullptr;
    screen->duringAnswer = [&] {
        // Without this reset the second dialog's OK would open a third, and the final count would
        // be 1 instead of 0.
        screen->duringAnswer = nullptr;
        second = screen->openDialog(false);
    };
    tap(centreOf(buttonsOf(first)[0]));
    runFrames(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(screen->dialogCount(), 1);
    // Closing the first dialog must not take the one opened from its handler along with it.
    EXPECT_EQ(second->getParent(), screen);

    // The new dialog is live: its OK answers and closes it.
    tap(centreOf(buttonsOf(second)[0]));
    runFrames(1);
    EXPECT_EQ(screen->answers.size(), 2u);
    EXPECT_EQ(screen->dialogCount(), 0);
}

TEST_F(GameTipDialogTest, ButtonsSitSideBySideOrAloneUnderTheText) {
    std::vector<UIButtonObject*> two = buttonsOf(screen->openDialog(true));
    ASSERT_EQ(two.size(), 2u);
    // Bounding boxes are in the parent's coordinates, hence w is the parent's width. With w = 400,
    // OK would end at 190 and cancel begin at 210, a gap of 20 around the middle.
    const engine::Rect ok = two[0]->boundingBox(), cancel = two[1]->boundingBox();
    const float w = two[0]->getParent()->getContentSize().width;
    EXPECT_FLOAT_EQ(ok.maxX(), w / 2 - 10);
    EXPECT_FLOAT_EQ(cancel.minX(), w / 2 + 10);
    EXPECT_FLOAT_EQ(ok.minY(), 30);
    EXPECT_FLOAT_EQ(cancel.minY(), 30);

    // Opened over the first dialog, which does no harm as nothing is tapped. Reusing w requires
    // both dialogs to have a box of the same width.
    std::vector<UIButtonObject*> one = buttonsOf(screen->openDialog(false));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0]->boundingBox().midX(), w / 2);
}

TEST_F(GameTipDialogTest, WithoutTargetOrHandlersButtonsOnlyClose) {
    // Round 0 presses OK, which has no handler; round 1 presses cancel, which has a handler but no
    // target to call it on. Both must simply close.
    for (int which = 0; which < 2; ++which) {
        auto* dialog = GameTipDialog::create("通知", nullptr, nullptr, control_selector(Screen::cancelEvent));
        screen->addChild(dialog, 10);
        tap(centreOf(buttonsOf(dialog)[which]));
        runFrames(1);
        EXPECT_EQ(screen->dialogCount(), 0);
    }
    // The opposite case: a target is given but no handlers, which also leaves a single button.
    auto* notice = GameTipDialog::create("通知", screen, nullptr, nullptr);
    screen->addChild(notice, 10);
    ASSERT_EQ(buttonsOf(notice).size(), 1u);
    tap(centreOf(buttonsOf(notice)[0]));
    runFrames(1);
    EXPECT_EQ(screen->dialogCount(), 0);
    EXPECT_TRUE(screen->answers.empty());
}

}  // namespace
