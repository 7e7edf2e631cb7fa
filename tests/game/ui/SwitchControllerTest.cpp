// The toggle switch: the knob's ends, the 0.2 s slide, taps during it, and taps off the track.

#include <gtest/gtest.h>

#include <vector>

#include "core/Touch.h"
#include "game/HangarTestSupport.h"
#include "scene/Layer.h"
#include "ui/UISwitchController.h"

namespace {

// Records each report in two parallel lists: entry i of senders and entry i of states come from
// the same call.
class SwitchOwner : public engine::Ref {
public:
    void changed(engine::Ref* sender, bool on) {
        senders.push_back(sender);
        states.push_back(on);
    }
    std::vector<engine::Ref*> senders;
    std::vector<bool> states;
};

class SwitchControllerTest : public hangartest::HangarTest {
protected:
    UISwitchController* showSwitch(bool on, engine::Ref* target, SEL_SwitchHandler handler) {
        engine::Scene* scene = runEmptyScene();
        // With its anchor at the lower left corner, the control's local point (x, y) lies at (100
        // + x, 100 + y) in the scene.
        UISwitchController* control =
            UISwitchController::create("ui/music_bg.png", "ui/music.png", target, handler, on);
        control->setAnchorPoint(engine::Vec2(0, 0));
        control->setPosition(100, 100);
        scene->addChild(control);
        return control;
    }
    static engine::Node* knob(UISwitchController* control) {
        return control->getChildByTag(UISwitchController::kKnobTag);
    }
    static engine::Vec2 trackCentre(UISwitchController* control) {
        return centreOf(control->getChildByTag(UISwitchController::kTrackTag));
    }
    SwitchOwner owner;
};

// On puts the knob at the left end and off at the right. For a track 100 wide and a knob 40 wide,
// the centres are 20 and 80.
TEST_F(SwitchControllerTest, TapsSlideTheKnobAndReportEachNewStateAfterTheSlide) {
    UISwitchController* control = showSwitch(true, &owner, switch_selector(SwitchOwner::changed));
    const engine::Size track = control->getContentSize();
    const float kw = knob(control)->getContentSize().width;
    ASSERT_GT(track.width, kw);
    EXPECT_FLOAT_EQ(knob(control)->getPositionX(), kw / 2);

    tap(trackCentre(control));
    // At 60 frames a second the 0.2 s slide takes 12 frames: after 10 the knob is still moving,
    // and the 2 more below bring it home.
    runFrames(10);
    EXPECT_TRUE(owner.states.empty()) << "the state flips only when the knob arrives";
    EXPECT_TRUE(control->isOn());
    runFrames(2);
    ASSERT_EQ(owner.states, std::vector<bool>({false}));
    EXPECT_EQ(owner.senders[0], control);
    EXPECT_FLOAT_EQ(knob(control)->getPositionX(), track.width - kw / 2);

    tap(trackCentre(control));
    runFrames(14);
    EXPECT_EQ(owner.states, std::vector<bool>({false, true}));
    EXPECT_FLOAT_EQ(knob(control)->getPositionX(), kw / 2);
}

TEST_F(SwitchControllerTest, SecondTapDuringTheSlideIsIgnored) {
    UISwitchController* control = showSwitch(false, &owner, switch_selector(SwitchOwner::changed));
    tap(trackCentre(control));
    runFrames(4);
    tap(trackCentre(control));
    // Long enough for a second slide as well, so a tap that had been queued would show up as
    // another entry in states.
    runFrames(30);
    EXPECT_EQ(owner.states, std::vector<bool>({true}));
    EXPECT_FLOAT_EQ(knob(control)->getPositionX(), knob(control)->getContentSize().width / 2);
}

// Everything the switch lets through, at the priority after it.
class TouchCatcher : public engine::Layer {
public:
    static TouchCatcher* create() {
        auto* layer = new TouchCatcher();
        layer->init();
        // Set before touches are enabled, so the layer is registered behind the switch from the
        // start.
        layer->setTouchPriority(1);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Three taps: at rest, during the slide and at rest again. The catcher's count tells who took each
// one, and rises for the middle tap alone.
TEST_F(SwitchControllerTest, TheTapThatSlidesTheKnobIsSwallowed) {
    UISwitchController* control = showSwitch(true, &owner, switch_selector(SwitchOwner::changed));
    TouchCatcher* below = TouchCatcher::create();
    control->getParent()->addChild(below, -1);
    tap(trackCentre(control));
    EXPECT_EQ(below->began, 0);
    runFrames(4);
    tap(trackCentre(control));  // during the slide the switch takes nothing
    EXPECT_EQ(below->began, 1);
    runFrames(30);
    tap(trackCentre(control));
    // Still 1, so the switch took the third tap; a finished slide makes it accept touches again.
    EXPECT_EQ(below->began, 1);
    runFrames(30);
    EXPECT_EQ(owner.states, std::vector<bool>({false, true}));
}

TEST_F(SwitchControllerTest, WithoutTargetItStillFlipsAndTapsOffTheTrackAreNotTaken) {
    UISwitchController* control = showSwitch(true, nullptr, nullptr);
    // Just above the track: not taken.
    const engine::Node* track = control->getChildByTag(UISwitchController::kTrackTag);
    // One unit above the track's top edge but within its width, so height alone decides. For a
    // track 50 high, local (10, 51) becomes (110, 151) in the scene.
    tap(control->convertToWorldSpace(engine::Vec2(10, track->getContentSize().height + 1)));
    runFrames(20);
    EXPECT_TRUE(control->isOn());

    // The slide and the flip do not depend on having someone to report to.
    tap(trackCentre(control));
    runFrames(20);
    EXPECT_FALSE(control->isOn());
}

}  // namespace
