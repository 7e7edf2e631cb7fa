// The push button: what a finger does to it, in what order the handler and the click run,
// and which of two buttons takes a tap.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/UiTestSupport.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "ui/UIButtonObject.h"

namespace {

const char* const kClick = "sound/button9.mp3";
// The resting and pressed images must differ, since the tests tell the button's state by the name
// of the image shown.
const char* const kRest = "ui/button_tishi01.png";
const char* const kPressed = "ui/button_tishi02.png";

// Stands in for a screen: counts the handler calls and can run extra work inside one.
class ButtonOwner : public engine::Layer {
public:
    static ButtonOwner* create() {
        auto* owner = new ButtonOwner();
        owner->init();
        owner->autorelease();
        return owner;
    }
    // Records the call before running the extra work, because that work may destroy this owner;
    // nothing here touches a member once it returns.
    void onButtonEvent(engine::Ref* sender, ControlEvent event) {
        senders.push_back(sender);
        events.push_back(event);
        // A copy, so the work may clear or replace itself.
        if (std::function<void()> work = duringHandler) work();
    }
    // Each button reports to this owner. Passing the same image for both looks makes a press
    // invisible, which some tests use to rule out the pressed look.
    UIButtonObject* addButton(const engine::Vec2& at, const char* rest = kRest,
                              const char* pressed = kPressed) {
        UIButtonObject* button =
            UIButtonObject::create(rest, pressed, this, control_selector(ButtonOwner::onButtonEvent));
        button->setPosition(at);
        addChild(button);
        return button;
    }

    std::vector<engine::Ref*> senders;
    std::vector<ControlEvent> events;
    std::function<void()> duringHandler;
};

// Gives each test a fresh owner on an empty scene; gestures go in at scene coordinates, and
// results are read from the owner's lists, the shown image and the recorded sounds.
class UIButtonObjectTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scene* scene = runEmptyScene();
        owner = ButtonOwner::create();
        scene->addChild(owner);
    }
    // Reads the image now on display, not one of the frames the button has stored.
    static std::string shownImage(UIButtonObject* button) { return button->getImageSprite()->getImageName(); }

    ButtonOwner* owner = nullptr;
};

TEST_F(UIButtonObjectTest, TakesTheSizeOfItsImageAndIsPlacedByItsCentre) {
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200));
    const engine::Size size = button->getContentSize();
    ASSERT_GT(size.width, 0);
    // The position is the centre: an image of 60 by 40 placed at (300, 200) would cover x from 270
    // to 330 and y from 180 to 220.
    EXPECT_EQ(button->boundingBox(),
              engine::Rect(300 - size.width / 2, 200 - size.height / 2, size.width, size.height));
    EXPECT_EQ(button->m_nButtonId, 0);
    EXPECT_EQ(shownImage(button), kRest);
}

TEST_F(UIButtonObjectTest, TapInsideShowsPressedLookThenCallsHandlerBeforeTheClick) {
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200));
    // Starts at -1 so that a handler that did not run cannot be mistaken for one that saw no
    // clicks.
    int clicksSeenByHandler = -1;
    owner->duringHandler = [&] { clicksSeenByHandler = effectsPlayed(kClick); };

    press(engine::Vec2(300, 200));
    EXPECT_EQ(shownImage(button), kPressed);
    runFrames(1);
    release(engine::Vec2(300, 200));

    ASSERT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(owner->senders[0], button);
    EXPECT_EQ(owner->events[0], kControlEventTouchUpInside);
    // No click had played while the handler ran, yet one has by the end of the release: the
    // handler comes first.
    EXPECT_EQ(clicksSeenByHandler, 0);
    EXPECT_EQ(effectsPlayed(kClick), 1);
    EXPECT_EQ(shownImage(button), kRest);
}

TEST_F(UIButtonObjectTest, OnlyATouchThatBeganAndEndedInsideCounts) {
    struct Gesture {
        const char* name;
        engine::Vec2 down, via, up;
        // The look after the move follows where the touch began, not where it is now: a finger
        // that slides off leaves the button pressed until release.
        bool pressedAfterMove;
    };
    const engine::Vec2 inside(300, 200), outside(700, 500);
    const Gesture gestures[] = {
        {"down inside, out, up outside", inside, outside, outside, true},
        {"down outside, in, up inside", outside, inside, inside, false},
        {"down inside, out, back, up inside", inside, outside, inside, true},
    };
    UIButtonObject* button = owner->addButton(inside);
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // Both the calls and the sounds are reset, so each gesture is judged on its own.
        owner->senders.clear();
        m_audio->clear();
        press(g.down);
        runFrames(1);
        move(g.via);
        EXPECT_EQ(shownImage(button), g.pressedAfterMove ? kPressed : kRest);
        runFrames(1);
        release(g.up);
        runFrames(1);
        // Exact comparison is fine because the table holds copies of the two points. Just the
        // third gesture counts: it leaves the button but starts and ends inside.
        const bool counts = g.down == inside && g.up == inside;
        EXPECT_EQ(owner->senders.size(), counts ? 1u : 0u);
        EXPECT_EQ(effectsPlayed(kClick), counts ? 1 : 0);
        EXPECT_EQ(shownImage(button), kRest);
    }
}

TEST_F(UIButtonObjectTest, OfTwoOverlappingButtonsTheNewerTakesTheTap) {
    UIButtonObject* older = owner->addButton(engine::Vec2(300, 200));
    UIButtonObject* newer = owner->addButton(engine::Vec2(320, 200));
    // Halfway between the centres at x 300 and 320, so the tap falls on both buttons.
    tap(engine::Vec2(310, 200));
    ASSERT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(owner->senders[0], newer);

    // Where only the older one lies, it still gets its taps.
    const engine::Rect box = older->boundingBox();
    // Both buttons use the same image, so the newer one starts 20 further right; 2 units inside
    // the older one's left edge is clear of it.
    tap(engine::Vec2(box.minX() + 2, 200));
    ASSERT_EQ(owner->senders.size(), 2u);
    EXPECT_EQ(owner->senders[1], older);
}

// Visibility affects drawing and not touch: hiding a button is not enough to disable it.
TEST_F(UIButtonObjectTest, HiddenButtonOnStageStillTakesTaps) {
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200));
    button->setVisible(false);
    tap(engine::Vec2(300, 200));
    EXPECT_EQ(owner->senders.size(), 1u);
}

TEST_F(UIButtonObjectTest, ButtonOnABoxScaledToNothingTakesNoTap) {
    engine::Node* box = engine::Node::create();
    box->setContentSize(engine::Size(400, 300));
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    box->setPosition(480, 320);
    // Zero width squeezes the box onto the line x = 480, leaving the button no area to hit.
    box->setScaleX(0);  // a dialog box about to open
    owner->addChild(box);
    UIButtonObject* button =
        UIButtonObject::create(kRest, kRest, owner, control_selector(ButtonOwner::onButtonEvent));
    button->setPosition(200, 150);
    box->addChild(button);

    // The first tap uses the button's coordinates inside the box, the second its place on the
    // stage. The button is at the middle of the 400 by 300 box, which is centred on (480, 320), so
    // that is where it appears once the scale is 1.
    tap(engine::Vec2(200, 150));
    tap(engine::Vec2(480, 320));
    EXPECT_TRUE(owner->senders.empty());
    box->setScaleX(1);
    tap(engine::Vec2(480, 320));
    EXPECT_EQ(owner->senders.size(), 1u);
}

// The owner remains on stage, so what stops the tap is the button's own removal.
TEST_F(UIButtonObjectTest, ButtonOffStageTakesNothing) {
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200));
    button->removeFromParent();
    runFrames(1);
    tap(engine::Vec2(300, 200));
    EXPECT_TRUE(owner->senders.empty());
}

TEST_F(UIButtonObjectTest, HandlerThatTearsDownTheSceneStillGetsItsClick) {
    owner->addButton(engine::Vec2(300, 200));
    int handled = 0;
    owner->duringHandler = [&] {
        // The button, its owner and the scene go; nothing of them may be touched afterwards.
        ++handled;
        // Empties the stored function while it is running, which works because onButtonEvent calls
        // a copy.
        owner->duringHandler = nullptr;
        owner->removeAllChildren();
        director()->replaceScene(engine::Scene::create());
    };
    tap(engine::Vec2(300, 200));
    runFrames(2);
    // Checks rely on a local counter and the audio record, because the owner may no longer exist
    // here.
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(effectsPlayed(kClick), 1);
}

TEST_F(UIButtonObjectTest, SoundSwitchOffTapsSilently) {
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200));
    // Silences the click without affecting the handler call.
    button->setHaveMusic(false);
    tap(engine::Vec2(300, 200));
    EXPECT_EQ(owner->senders.size(), 1u);
    EXPECT_EQ(effectsPlayed(kClick), 0);
}

TEST_F(UIButtonObjectTest, DisabledButtonShowsItsDisabledLookAndTakesNoTouch) {
    // Rest and pressed looks are the same here, so kPressed can appear later just through the
    // disabled frame.
    UIButtonObject* button = owner->addButton(engine::Vec2(300, 200), kRest, kRest);
    engine::SpriteFrame* normal = button->getNormalFrame();
    button->setEnabled(false);
    EXPECT_EQ(shownImage(button), kRest) << "no disabled frame: the normal one";

    // A temporary button serves as a source for the frame of another image.
    button->setDisabledFrame(UIButtonObject::create(kPressed, kPressed, nullptr, nullptr)->getNormalFrame());
    // Refreshes the look: while the button is disabled this shows the disabled frame rather than
    // the normal one.
    button->unselected();
    EXPECT_EQ(shownImage(button), kPressed);
    // An image passed here overrides the look for this call, and the disabled frame set above
    // stays as it was.
    button->setEnabled(false, "ui/close.png");
    EXPECT_EQ(shownImage(button), "ui/close.png");
    EXPECT_EQ(button->getDisabledFrame()->getTexture()->name(), kPressed) << "the image frame is not stored";

    tap(engine::Vec2(300, 200));
    EXPECT_TRUE(owner->senders.empty());

    button->setEnabled(true);
    // Enabling restores the very frame object captured at the start, not merely one with the same
    // picture.
    EXPECT_EQ(button->getImageSprite()->displayFrame(), normal);
    tap(engine::Vec2(300, 200));
    EXPECT_EQ(owner->senders.size(), 1u);
}

TEST_F(UIButtonObjectTest, MissingImageGivesAnEmptyButtonNotACrash) {
    UIButtonObject* button =
        owner->addButton(engine::Vec2(300, 200), "ui/no_such_image.png", "ui/no_such_image.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(0, 0));
    // With a size of 0 by 0 the outcome of the tap is left open; the test asks that the tap and
    // the next frame pass without a crash.
    tap(engine::Vec2(300, 200));
    runFrames(1);
}

}  // namespace
