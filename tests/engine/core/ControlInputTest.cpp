// Keys and pads as game actions: what each key means, who hears it (the newest delegate, only
// inside a dialog while one is up), and the focus: its reading order, the directions, never a
// hidden, see-through, disabled or off-screen control, the press as a tap, and the ring.

#include <gtest/gtest.h>

#include "core/ControlDelegate.h"
#include "core/ControlInput.h"
#include "core/Focusable.h"
#include "core/Scene.h"
#include "core/TouchDispatcher.h"
#include "engine/CoreTestSupport.h"
#include "scene/Layer.h"

namespace engine::testing {
namespace {

// A 100x50 control that logs the stages of a press under its name, so a test can read which
// control was pressed and whether the press ended or was cancelled.
class FocusBox : public Layer, public Focusable {
public:
    static FocusBox* create(std::vector<std::string>* log, std::string name, float x, float y) {
        auto* box = new FocusBox();
        box->init();
        // With the anchor in use, the position is the centre: a box at 300,200 covers 250..350 x
        // 175..225, the numbers the ring test relies on.
        box->ignoreAnchorPointForPosition(false);
        box->setAnchorPoint(Vec2(0.5f, 0.5f));
        box->setContentSize(Size(100, 50));
        box->setPosition(x, y);
        box->log = log;
        box->name = std::move(name);
        box->autorelease();
        return box;
    }
    bool acceptsFocus() const override { return enabled; }
    void focusPressBegan() override { log->push_back(name + " down"); }
    void focusPressEnded() override { log->push_back(name + " pressed"); }
    void focusPressCancelled() override { log->push_back(name + " cancelled"); }

    std::vector<std::string>* log = nullptr;
    std::string name;
    bool enabled = true;
};

// A delegate that logs each action it hears. takes is its answer to an action, and drives says
// that it wants the directions for itself, which keeps the focus off.
class Listener : public Layer {
public:
    static Listener* create(std::vector<std::string>* log, std::string name, bool takes,
                            bool drives = false) {
        auto* layer = new Listener();
        layer->init();
        layer->log = log;
        layer->name = std::move(name);
        layer->takes = takes;
        layer->drives = drives;
        layer->setControlsEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true ends the action here; false lets it go on to older delegates and then to the
    // focus.
    bool onControlAction(ControlAction action, bool pressed) override {
        log->push_back(name + " " + controlActionName(action) + (pressed ? " down" : " up"));
        return takes;
    }
    bool holdsDirections() const override { return drives; }

    std::vector<std::string>* log = nullptr;
    std::string name;
    bool takes = false;
    bool drives = false;
};

// Stands for a dialog. The modal registration is what sets it apart from an ordinary layer, and
// with it the focus and the keys stay inside its children.
class Dialog : public Layer {
public:
    static Dialog* create() {
        auto* layer = new Dialog();
        layer->init();
        // Without touch enabled, registerWithTouchDispatcher would not be called and the layer
        // would not count as modal.
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addModalDelegate(this, -128);
    }
    bool onTouchBegan(Touch*) override { return true; }
};

// Builds its row of boxes again, spread over the window, whenever the window changes shape, as
// the screens do.
class RebuildingRow : public Layer {
public:
    static RebuildingRow* create(std::vector<std::string>* log) {
        auto* row = new RebuildingRow();
        row->init();
        row->log = log;
        row->autorelease();
        return row;
    }
    // Puts the boxes at a quarter, half and three quarters of the width: 240, 480 and 720 in a
    // window 960 wide. Each call destroys the old boxes and makes new ones with the same names, so
    // a pointer to a box does not last over a change of window.
    void layoutForWindow(const Size& window) override {
        removeAllChildrenWithCleanup(true);
        const char* const names[] = {"left", "middle", "right"};
        for (int i = 0; i < 3; ++i)
            addChild(FocusBox::create(log, names[i], window.width * (0.25f + 0.25f * i), 200));
    }
    std::vector<std::string>* log = nullptr;
};

class ControlInputTest : public CoreTest {
protected:
    void SetUp() override {
        // The base goes first, since the scene is made for and run by the director it prepares.
        CoreTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    static ControlInput& controls() { return *director()->getControls(); }
    // A full press and release, so no key is still held when the next one comes.
    static void key(Key k) {
        controls().handle(InputEvent::key(k, true));
        controls().handle(InputEvent::key(k, false));
    }
    // Reads the focus as shown: "none" means that no ring is up, not that the focus has lost its
    // place.
    static std::string focusName() {
        auto* box = dynamic_cast<FocusBox*>(controls().focus().shownFocus());
        return box ? box->name : "none";
    }
    // Adds the box to the scene unless a parent is given. The tree owns it, so the returned
    // pointer is good only while the box stays in there.
    FocusBox* box(const std::string& name, float x, float y, Node* parent = nullptr) {
        FocusBox* b = FocusBox::create(&log, name, x, y);
        (parent ? parent : scene)->addChild(b);
        return b;
    }
    Scene* scene = nullptr;
};

TEST_F(ControlInputTest, TheFocusReadsRowsAndSkipsWhatCannotBePressed) {
    // Added out of order on purpose: the order comes from the positions.
    box("row2-right", 700, 300);
    box("row1-right", 600, 505);  // a few points off the row's line still counts as the row
    box("row1-left", 100, 500);
    box("row2-left", 100, 300);
    box("hidden", 400, 300)->setVisible(false);
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    scene->addChild(hiddenParent);
    // Visible itself, but its parent is not, so visibility has to be checked up through the
    // ancestors.
    box("under-hidden", 400, 320, hiddenParent);
    box("disabled", 250, 300)->enabled = false;
    box("clear", 550, 300)->setOpacity(0);
    box("off-screen", 2000, 300);
    box("bottom", 400, 100);

    EXPECT_EQ(focusName(), "none") << "no ring before a key";
    key(Key::Tab);
    EXPECT_EQ(focusName(), "row1-left") << "the first key shows the focus where it starts";
    std::vector<std::string> order;
    // Five controls can take the focus, so from row1-left the fifth Tab wraps round to it and the
    // sixth goes on to row1-right. y grows upwards, which is why the boxes near 500 are read
    // before those at 300.
    for (int i = 0; i < 6; ++i) {
        key(Key::Tab);
        order.push_back(focusName());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"row1-right", "row2-left", "row2-right", "bottom", "row1-left",
                                               "row1-right"}));

    // From 600,505 the see-through box at 550,300 would be nearer than row2-right at 700,300, so
    // this also shows that it is skipped.
    key(Key::Down);
    EXPECT_EQ(focusName(), "row2-right") << "straight down from the top right";
    key(Key::Left);
    EXPECT_EQ(focusName(), "row2-left") << "past the disabled, hidden and see-through ones";
    key(Key::Left);
    EXPECT_EQ(focusName(), "row2-left") << "nothing further left: the focus stays";
    // bottom lies 300 to the right of row2-left, but it is the only control further down.
    key(Key::Down);
    EXPECT_EQ(focusName(), "bottom");

    // A touch hides it; the next key shows it again where it was.
    controls().touched();
    EXPECT_EQ(focusName(), "none");
    // The first key after a touch only brings the ring back and does not move it; otherwise Up
    // would have gone to the row above.
    key(Key::Up);
    EXPECT_EQ(focusName(), "bottom");
}

TEST_F(ControlInputTest, APressIsATapAndADialogHoldsTheFocusAndTheKeys) {
    box("screen-button", 100, 500);
    Listener* screenKeys = Listener::create(&log, "screen", false);
    scene->addChild(screenKeys);
    key(Key::Return);  // shows the focus
    log.clear();
    controls().handle(InputEvent::key(Key::Return, true));
    controls().handle(InputEvent::key(Key::Return, false));
    // The delegate hears each half of the key before the button does. It takes neither, so the
    // button gets both: down begins the press and up completes it.
    EXPECT_EQ(log, (std::vector<std::string>{"screen confirm down", "screen-button down", "screen confirm up",
                                             "screen-button pressed"}));

    Dialog* dialog = Dialog::create();
    scene->addChild(dialog);
    box("ok", 400, 200, dialog);
    box("cancel", 600, 200, dialog);
    // No key is sent between opening the dialog and this check: the ring was already up, so it
    // moves over by itself. ok comes first because it is left of cancel in the same row.
    EXPECT_EQ(focusName(), "ok") << "the dialog's first control stands in at once";
    log.clear();
    key(Key::Right);
    key(Key::Space);
    EXPECT_EQ(focusName(), "cancel");
    // The screen's delegate hears nothing while the dialog is up; Space (no bomb taken) presses.
    EXPECT_EQ(log, (std::vector<std::string>{"cancel down", "cancel pressed"}));
    key(Key::Left);
    // The first Left goes from cancel to ok. For the second, the only control further left is the
    // screen's button at x 100, outside the dialog.
    key(Key::Left);
    EXPECT_EQ(focusName(), "ok") << "the screen's button behind is out of reach";

    // A press that comes up after the focus moved away is no tap.
    log.clear();
    // The confirm key goes down on ok and is still held when Right moves the focus, which cancels
    // the press. Its release then presses neither ok nor cancel.
    controls().handle(InputEvent::key(Key::Return, true));
    key(Key::Right);
    controls().handle(InputEvent::key(Key::Return, false));
    EXPECT_EQ(log, (std::vector<std::string>{"ok down", "ok cancelled"}));

    // With the dialog gone, the focus is back on the screen's control without another key.
    dialog->removeFromParentAndCleanup(true);
    EXPECT_EQ(focusName(), "screen-button");
}

TEST_F(ControlInputTest, TheNewestDelegateTakesFirstAndADriverHidesTheFocus) {
    box("hud-button", 900, 600);
    // The order in which the two are added decides who is newest: battle comes later, so it is
    // asked first.
    Listener* older = Listener::create(&log, "older", false);
    Listener* battle = Listener::create(&log, "battle", true, true);
    scene->addChild(older);
    scene->addChild(battle);
    // Space means bomb first and confirm second. battle takes the bomb, so older hears nothing and
    // confirm is not tried.
    controls().handle(InputEvent::key(Key::Space, true));
    controls().handle(InputEvent::key(Key::Space, true));  // a repeat acts no more
    controls().handle(InputEvent::key(Key::P, true));
    EXPECT_EQ(log, (std::vector<std::string>{"battle bomb down", "battle pause down"}));
    key(Key::Tab);
    EXPECT_EQ(focusName(), "none") << "arrows and Tab steer the fight, not a focus";
    // Shown before the fight began (a dialog closed by a key), the ring still stays off.
    battle->removeFromParentAndCleanup(false);
    key(Key::Tab);
    EXPECT_EQ(focusName(), "hud-button");
    // No parent holds battle at this point; it is still alive because create() left it in the pool
    // and no frame has run since to drain it.
    scene->addChild(battle);
    // The ring goes at once, without waiting for a key.
    EXPECT_EQ(focusName(), "none");

    // Space is still held from the start of the test, so its release can be sent now. With nobody
    // taking it, the bomb goes to both delegates, newest first, and then the confirm does the
    // same.
    battle->takes = false;
    log.clear();
    controls().handle(InputEvent::key(Key::Space, false));
    EXPECT_EQ(log, (std::vector<std::string>{"battle bomb up", "older bomb up", "battle confirm up",
                                             "older confirm up"}));
}

TEST_F(ControlInputTest, KeysDPadAndStickDrive) {
    // drive is the expected axis after the event. Held keys and the stick's position carry over
    // from row to row, so the rows depend on their order: when the d-pad is let go, the 0.5 is the
    // stick still being held.
    struct Step {
        InputEvent event;
        float drive;
    };
    const Step steps[] = {
        {InputEvent::key(Key::Left, true), -1.f},
        {InputEvent::key(Key::D, true), 0.f},  // both ways at once: no way
        {InputEvent::key(Key::Left, false), 1.f},
        {InputEvent::key(Key::D, false), 0.f},
        {InputEvent::padAxis(PadAxis::LeftX, 7000), 0.f},  // inside the dead zone
        {InputEvent::padAxis(PadAxis::LeftX, -32768), -1.f},
        {InputEvent::padAxis(PadAxis::LeftX, 8000 + (32767 - 8000) / 2), 0.5f},
        {InputEvent::padButton(PadButton::DpadLeft, true), -1.f},  // the d-pad goes before the stick
        {InputEvent::padButton(PadButton::DpadLeft, false), 0.5f},
        {InputEvent::padAxis(PadAxis::LeftX, 0), 0.f},
    };
    for (const Step& s : steps) {
        controls().handle(s.event);
        // The half-way row is not quite a half: 24767 / 2 is cut to 12383, and 12383 / 24767 is
        // 0.49998, hence the tolerance.
        EXPECT_NEAR(controls().driveAxis(), s.drive, 1e-3) << keyName(static_cast<Key>(s.event.code));
    }
    EXPECT_FALSE(controls().fireHeld());
    controls().handle(InputEvent::padAxis(PadAxis::RightTrigger, 30000));
    EXPECT_TRUE(controls().fireHeld());
    // The trigger is let go first, so that W alone has to account for the fire being held.
    controls().handle(InputEvent::padAxis(PadAxis::RightTrigger, 0));
    controls().handle(InputEvent::key(Key::W, true));
    EXPECT_TRUE(controls().fireHeld());
    EXPECT_TRUE(controls().wasUsed());
}

TEST_F(ControlInputTest, AScreenBuiltAgainForANewWindowKeepsTheFocusOnTheSameControl) {
    director()->setFrameSize(960, 640);
    RebuildingRow* row = RebuildingRow::create(&log);
    // Laid out by hand once, so that there are boxes for the first Tab.
    row->layoutForWindow(director()->getWinSize());
    scene->addChild(row);
    key(Key::Tab);
    // Tab only shows the focus on left; the two Rights then carry it to right.
    key(Key::Right);
    key(Key::Right);
    ASSERT_EQ(focusName(), "right");
    director()->setFrameSize(2340, 1080);
    // During the change of size the row destroys the focused box and builds its namesake. The
    // focus therefore has to be found again among the new boxes and cannot rest on the old
    // pointer.
    director()->runFrame(nullptr);
    EXPECT_EQ(focusName(), "right") << "not back on the first control of the rebuilt row";
    key(Key::Left);
    EXPECT_EQ(focusName(), "middle") << "the focus moves on from the rebuilt control";

    // In a dialog built again too: its second button keeps the focus, not the screen's.
    Dialog* dialog = Dialog::create();
    scene->addChild(dialog);
    RebuildingRow* buttons = RebuildingRow::create(&log);
    buttons->layoutForWindow(director()->getWinSize());
    dialog->addChild(buttons);
    key(Key::Right);
    ASSERT_EQ(focusName(), "middle");
    // The row behind the dialog has a "middle" too, so the name alone does not tell which one is
    // focused; the parent does.
    ASSERT_EQ(controls().focus().shownFocus()->getParent(), buttons);
    director()->setFrameSize(800, 600);
    director()->runFrame(nullptr);
    EXPECT_EQ(focusName(), "middle");
    EXPECT_EQ(controls().focus().shownFocus()->getParent(), buttons);
    // Goes back to the size the test began with, so the last shape does not stay set on the
    // director.
    director()->setFrameSize(960, 640);
}

TEST_F(ControlInputTest, TheRingIsDrawnRoundTheFocusOnlyWhileShown) {
    box("only", 300, 200);
    // The picture without a ring is the measure: the ring is drawn after the scene, so any quads
    // beyond this count belong to it.
    RecordingRenderer hidden;
    director()->drawScene(hidden);
    key(Key::Tab);
    RecordingRenderer shown;
    director()->drawScene(shown);
    // Must stop the test when it fails: with no extra quads the loop below would check nothing and
    // pass.
    ASSERT_GT(shown.quads.size(), hidden.quads.size());
    // Every ring quad lies round the box (250..350 x 175..225), none inside it.
    Rect around;
    for (std::size_t i = hidden.quads.size(); i < shown.quads.size(); ++i) {
        const Vertex* c = shown.quads[i].corners;
        EXPECT_EQ(shown.quads[i].texture, nullptr);
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = c[k].position;
            // The ring may reach its own width plus 2 points past the box's edges at 250 and 350;
            // the 1e-3 allows for float rounding.
            EXPECT_GE(p.x, 250 - FocusNavigator::kRingWidth - 2.f - 1e-3f);
            EXPECT_LE(p.x, 350 + FocusNavigator::kRingWidth + 2.f + 1e-3f);
            // The inner area is the box less one point on each side, so corners lying on the box's
            // edge are still allowed.
            EXPECT_FALSE(p.x > 251 && p.x < 349 && p.y > 176 && p.y < 224) << p.x << "," << p.y;
        }
    }
    controls().touched();
    RecordingRenderer afterTouch;
    director()->drawScene(afterTouch);
    // The same count as before the key shows that a touch takes the whole ring away.
    EXPECT_EQ(afterTouch.quads.size(), hidden.quads.size());
}

}  // namespace
}  // namespace engine::testing
