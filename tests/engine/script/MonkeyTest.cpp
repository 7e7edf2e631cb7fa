// The careless player (Monkey) and its referee (MonkeyWatch) over a screen of their own: the
// same seed gives the same hands, every kind of hand is used and every finger, key, button and
// stick is let go again, and each rule the referee keeps names the step and the screen, the step limit only
// when set.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Log.h"
#include "script/Monkey.h"
#include "script/MonkeyWatch.h"

namespace {

using engine::InputEvent;
using engine::Monkey;
using engine::MonkeyTarget;
using engine::MonkeyWatch;

// Two buttons and, while fighting, an aircraft; a rule broken on demand.
class FakeView : public engine::MonkeyView {
public:
    void attach() override {}
    std::string screenName() override { return "FakeScreen"; }
    std::string progressMark() override { return mark; }
    bool fighting() override { return fight; }
    // The buttons cover x 100 to 220 and 400 to 520, both at y 100 to 160. The hit test for
    // presses further down repeats these numbers, so the two must change together.
    void targets(std::vector<MonkeyTarget>& out) override {
        for (int i = 0; i < 2; ++i) {
            MonkeyTarget t;
            t.area = engine::Rect(100.f + 300.f * static_cast<float>(i), 100.f, 120.f, 60.f);
            t.name = "button " + std::to_string(i);
            out.push_back(t);
        }
        // The aim target is offered only during a fight and is added after the buttons, whose
        // places do not change.
        if (fight) {
            MonkeyTarget aim;
            aim.kind = MonkeyTarget::Kind::Aim;
            aim.area = engine::Rect(450.f, 500.f, 60.f, 60.f);
            aim.name = "an aircraft";
            out.push_back(aim);
        }
    }
    // An empty text means that no rule is broken; any other text is the fault to report.
    std::string check() override { return broken; }

    // Stands for progress in the game: the referee calls the play stuck when this text stays the
    // same for too long.
    std::string mark = "start";
    bool fight = false;
    std::string broken;
};

// Every input of a session of `actions` actions over `frames` frames at most; with fights, a
// fight opens every 2000 frames and lasts 1500.
std::vector<InputEvent> play(uint32_t seed, long long actions, bool fights, int frames = 1000000) {
    // Monkey and view are both new for each call, so a session depends on the arguments alone and
    // two calls can be compared.
    Monkey monkey(seed, actions);
    FakeView view;
    std::vector<InputEvent> got;
    Monkey::Situation situation;
    // The window keeps this size even after the monkey sends a Resize, which is why presses can be
    // checked against 960 by 640 throughout.
    situation.window = engine::Size(960.f, 640.f);
    // The frame limit only stops a monkey that never finishes; the check after the loop then
    // reports it.
    for (int frame = 0; frame < frames && !monkey.finished(); ++frame) {
        // With fights on, frames 0 to 1499 are a fight, 1500 to 1999 are not, and frame 2000 opens
        // the next one.
        view.fight = fights && frame % 2000 < 1500;
        monkey.act(view, situation, [&](const InputEvent& e) {
            got.push_back(e);
            // The monkey's own inputs are fed back into the situation, as a real window would do
            // it: after Background it is told that it is in the background until it sends
            // Foreground.
            if (e.kind == InputEvent::Kind::Background) situation.background = true;
            if (e.kind == InputEvent::Kind::Foreground) situation.background = false;
        });
    }
    EXPECT_TRUE(monkey.finished()) << "the actions never ran out";
    return got;
}

// Turns a session into one text so that two sessions compare with a single check. Positions are
// cut to whole numbers, so differences below one point do not show.
std::string describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events)
        text += std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.touchId) + ":" +
                std::to_string(static_cast<int>(e.x)) + "," + std::to_string(static_cast<int>(e.y)) + ":" +
                std::to_string(e.width) + ":" + std::to_string(e.code) + ":" + std::to_string(e.value) + " ";
    return text;
}

TEST(MonkeyTest, TheSameSeedGivesTheSameHandsAndAnotherSeedOthers) {
    const std::string first = describe(play(11, 400, false));
    EXPECT_EQ(first, describe(play(11, 400, false)));
    EXPECT_NE(first, describe(play(12, 400, false)));
}

TEST(MonkeyTest, ItUsesEveryKindOfHandAndLiftsEveryFingerItPuts) {
    for (const bool fight : {false, true}) {
        SCOPED_TRACE(fight ? "with fights" : "on a screen");
        // A fresh session for each round, so the counts below never mix play with fights and play
        // without.
        const std::vector<InputEvent> events = play(5, 3000, fight);
        std::map<InputEvent::Kind, int> kinds;
        std::map<int, int> down;      // touch id: presses not yet released
        std::map<int, int> keysDown;  // kind * 100 + code: keys and pad buttons down
        std::map<int, int> axesOut;   // axis: pushed and not yet back at rest
        int onButtons = 0;
        int taps = 0;
        int twoAtOnce = 0;
        for (const InputEvent& e : events) {
            ++kinds[e.kind];
            if (e.kind == InputEvent::Kind::Press) {
                // A touch id not seen before starts at 0 in the map, so the first press of a
                // finger passes without any setup.
                EXPECT_EQ(down[e.touchId], 0) << "finger " << e.touchId << " pressed twice";
                ++down[e.touchId];
                // Summed after this press was added, so 2 means that another finger was already
                // down.
                int fingers = 0;
                for (const auto& [id, n] : down) fingers += n;
                if (fingers >= 2) ++twoAtOnce;
                ++taps;
                // The same two rectangles that the view offers as buttons.
                const bool inButton = e.y >= 100.f && e.y <= 160.f &&
                                      ((e.x >= 100.f && e.x <= 220.f) || (e.x >= 400.f && e.x <= 520.f));
                if (inButton) ++onButtons;
                // The monkey keeps to its own range of touch ids, from kFirstTouchId up to but not
                // including kFirstTouchId + kFingers.
                EXPECT_GE(e.touchId, Monkey::kFirstTouchId);
                EXPECT_LT(e.touchId, Monkey::kFirstTouchId + Monkey::kFingers);
                EXPECT_TRUE(e.x >= 0.f && e.x <= 960.f && e.y >= 0.f && e.y <= 640.f)
                    << "pressed outside the window at " << e.x << ", " << e.y;
            }
            if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::PadButton) {
                // The kind is part of the number so that a key and a pad button with the same code
                // are tracked apart, which works as long as codes stay below 100.
                int& held = keysDown[static_cast<int>(e.kind) * 100 + e.code];
                // Down must find it up and up must find it down, so neither may come twice in a
                // row.
                EXPECT_EQ(held, e.down ? 0 : 1)
                    << "key or button " << e.code << (e.down ? " down twice" : " up twice");
                held += e.down ? 1 : -1;
            }
            // Only the latest value counts: an axis may move many times, but its last input must
            // be 0.
            if (e.kind == InputEvent::Kind::PadAxis) axesOut[e.code] = e.value != 0 ? 1 : 0;
            if (e.kind == InputEvent::Kind::Release) {
                EXPECT_EQ(down[e.touchId], 1) << "finger " << e.touchId << " lifted while up";
                --down[e.touchId];
            }
        }
        // The session ends when the monkey says it is finished, so it may say so only after it has
        // let go of everything.
        for (const auto& [id, n] : down) EXPECT_EQ(n, 0) << "finger " << id << " left down";
        for (const auto& [code, n] : keysDown) EXPECT_EQ(n, 0) << "key or button " << code << " left down";
        for (const auto& [axis, out] : axesOut) EXPECT_EQ(out, 0) << "axis " << axis << " left pushed";
        // A kind that never came up reads as 0 from the map and fails here by its number.
        for (const InputEvent::Kind kind :
             {InputEvent::Kind::Press, InputEvent::Kind::Move, InputEvent::Kind::Release,
              InputEvent::Kind::Back, InputEvent::Kind::Background, InputEvent::Kind::Resize})
            EXPECT_GT(kinds[kind], 0) << "never used input kind " << static_cast<int>(kind);
        // Equal counts mean that the session does not end with the game left in the background.
        EXPECT_EQ(kinds[InputEvent::Kind::Background], kinds[InputEvent::Kind::Foreground]);
        EXPECT_GT(twoAtOnce, 0) << "never two fingers at once";
        if (!fight) {
            // Weighted towards what the screen offers: the two buttons are 2 % of the window.
            EXPECT_GT(onButtons * 4, taps) << onButtons << " of " << taps << " presses on a button";
        }
    }
}

// Counts resizes by their size as text; a shape that never came up reads as 0. The design shape is
// 960 by 640, so 1920x1280 doubles it and 640x960 turns it on its side.
TEST(MonkeyTest, ItsResizesTakeTheWindowToOtherShapesAndDensities) {
    std::map<std::string, int> shapes;
    for (const InputEvent& e : play(8, 6000, false))
        if (e.kind == InputEvent::Kind::Resize)
            ++shapes[std::to_string(e.width) + "x" + std::to_string(e.height)];
    EXPECT_GT(shapes["2340x1080"], 0);
    EXPECT_GT(shapes["800x600"], 0);
    EXPECT_GT(shapes["1920x1280"], 0) << "the design shape at twice the density";
    EXPECT_GT(shapes["640x960"], 0) << "upright";
}

class MonkeyWatchTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so each begin on this watch is matched by an
    // end.
    void TearDown() override { watch.end(); }
    FakeView view;
    MonkeyWatch watch;
};

TEST_F(MonkeyWatchTest, EachRuleNamesTheStepAndTheScreen) {
    watch.begin(view);
    EXPECT_EQ(watch.afterStep(view, 1, 0.001), "");

    // The watch listens to the log between steps. The warning is reported by the next afterStep
    // and then used up: step 3 no longer mentions it.
    engine::Log::warn("image \"ui/gone.png\" is missing");
    EXPECT_EQ(
        watch.afterStep(view, 2, 0.001),
        "step 2 on FakeScreen: the player sees a fault the log told of: image \"ui/gone.png\" is missing");
    engine::Log::warn("a sound is missing: sfx/gone.ogg");
    EXPECT_EQ(watch.afterStep(view, 3, 0.001), "") << "a missing sound is not a missing picture";

    view.broken = "the gold is negative (-1)";
    EXPECT_EQ(watch.afterStep(view, 4, 0.001), "step 4 on FakeScreen: the gold is negative (-1)");
}

// The count starts again at the step on which the mark changes. If the limit were 100, steps 1 to
// 99 pass, the mark changes at step 100, steps 101 to 199 pass and step 200 is stuck.
TEST_F(MonkeyWatchTest, AScreenThatNeverMovesOnIsStuck) {
    watch.begin(view);
    // Declared outside the loops because both of them and the checks between them go on with the
    // same step number.
    long long step = 1;
    for (; step < MonkeyWatch::kStuckSteps; ++step) ASSERT_EQ(watch.afterStep(view, step, 0.0), "") << step;
    view.mark = "moved on";
    EXPECT_EQ(watch.afterStep(view, step, 0.0), "");
    for (++step; step < 2 * MonkeyWatch::kStuckSteps; ++step) ASSERT_EQ(watch.afterStep(view, step, 0.0), "");
    EXPECT_EQ(watch.afterStep(view, step, 0.0),
              "step " + std::to_string(step) + " on FakeScreen: stuck: nothing moved on for " +
                  std::to_string(MonkeyWatch::kStuckSteps) + " steps of the monkey's play");
}

TEST_F(MonkeyWatchTest, ALongStepIsAFaultOnlyWhenALimitIsSet) {
    watch.begin(view);
    EXPECT_EQ(watch.afterStep(view, 1, 30.0), "") << "no limit: time is measured, never judged";
    EXPECT_EQ(watch.longestStep(), "30000.0 ms on FakeScreen");

    MonkeyWatch strict(1.0);
    strict.begin(view);
    EXPECT_EQ(strict.afterStep(view, 1, 0.9), "");
    EXPECT_EQ(strict.afterStep(view, 2, 1.5),
              "step 2 on FakeScreen: the step took 1.50 s (at most 1.00 s allowed)");
}

}  // namespace
