// Touch and back-key dispatch: asking order, claiming, swallowing, changes during a dispatch,
// registration that follows the stage, and scene changes from a handler.

#include <gtest/gtest.h>

#include <functional>

#include "core/Scene.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "core/TransitionFade.h"
#include "engine/CoreTestSupport.h"
#include "scene/Layer.h"

namespace engine::testing {
namespace {

// Feeds synthetic finger events to the touch dispatcher and compares the text log written by
// recording layers with an exact sequence. The fixture runs a scene through the director, and
// layers added to that scene register with the dispatcher as they come on stage. They append to
// one shared log, so its order is the order in which the dispatcher called them. Hooks run from
// inside a handler, which lets a test change layers, registration or the scene in the middle of a
// dispatch. A modal variant covers dialogs.
class TouchLayer : public Layer {
public:
    // Priority and swallowing are set before touches are enabled, so they are in place when the
    // layer registers on entering the stage. The creation reference goes to the pool, so a layer
    // that has to outlive a pool drain needs a parent or a retain().
    static TouchLayer* create(std::vector<std::string>* log, std::string name, int priority, bool swallows,
                              bool claims) {
        auto* layer = new TouchLayer();
        layer->init();
        layer->log = log;
        layer->name = std::move(name);
        layer->claims = claims;
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // The hook runs after the log entry is written and before claims is read, so it can decide the
    // answer of the very call it runs in.
    bool onTouchBegan(Touch* touch) override {
        log->push_back(name + " began " + std::to_string(touch->getId()));
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch* touch) override {
        log->push_back(name + " moved");
        if (onMoved) onMoved(touch);
    }
    // The x position is cut to a whole number, which lets the log tell releases apart: a release
    // at 31 gives "ended 31".
    void onTouchEnded(Touch* touch) override {
        log->push_back(name + " ended " + std::to_string(static_cast<int>(touch->getLocation().x)));
    }
    void onTouchCancelled(Touch*) override { log->push_back(name + " cancelled"); }
    void keyBackClicked() override { log->push_back(name + " back"); }

    // Not owned: the vector has to outlive the layer, which writes through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool claims = true;
    std::function<void()> onBegan;
    std::function<void(Touch*)> onMoved;
};

// A dialog that registers itself as a modal handler when it enters the stage.
class ModalLayer : public TouchLayer {
public:
    static ModalLayer* create(std::vector<std::string>* log) {
        auto* layer = new ModalLayer();
        layer->init();
        layer->log = log;
        layer->name = "dialog";
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Priority -128 goes straight to the dispatcher, so a priority set on the layer plays no part
    // in this registration.
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addModalDelegate(this, -128);
    }
};

class TouchDispatchTest : public CoreTest {
protected:
    // Also called a second time by the first test after a director reset, so it has to leave a
    // fresh scene running each time.
    void SetUp() override {
        CoreTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    // The scene is already running, so the layer registers inside addChild(). The order of add()
    // calls is therefore the registration order that decides between equal priorities.
    TouchLayer* add(const std::string& name, int priority, bool swallows = true, bool claims = true) {
        TouchLayer* layer = TouchLayer::create(&log, name, priority, swallows, claims);
        scene->addChild(layer);
        return layer;
    }
    TouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }
    // Both events carry the same id, which is how the release finds the touch that was claimed.
    void tap(float x, int id = 0) {
        dispatcher()->touchBegan(id, Vec2(x, 0));
        dispatcher()->touchEnded(id, Vec2(x, 0));
    }
    Scene* scene = nullptr;
};

// The first half adds a non-claiming layer at the same priority before the button and two layers
// with higher numbers. If age or priority were sorted the wrong way, one of their names would show
// up in the log.
TEST_F(TouchDispatchTest, LowerPriorityFirstNewestFirstAmongEqualsAndSwallowingStops) {
    add("catchAll", -128, true, false);
    add("button", -128, true, true);
    add("carousel", 1, false, true);
    add("battle", 0, true, true);
    tap(5);
    // button (newest at -128) claims and swallows: nobody after it is asked.
    EXPECT_EQ(log, (std::vector<std::string>{"button began 0", "button ended 5"}));

    // The second half starts on a new stage, otherwise the button at -128 would swallow the tap
    // before the new layers were asked.
    log.clear();
    director()->reset();
    SetUp();
    // Neither layer swallows, so the touch travels on after "second" claims it, and both receive
    // the release in the order they claimed.
    add("first", 0, false, true);
    add("second", 0, false, true);
    tap(7);
    EXPECT_EQ(log, (std::vector<std::string>{"second began 0", "first began 0", "second ended 7",
                                             "first ended 7"}));
}

TEST_F(TouchDispatchTest, OnlyClaimersGetMovesAndEndsPerFinger) {
    TouchLayer* left = add("left", 0, true, true);
    // The began entry is already in the log when this runs. For finger 1 the size is 1, so left
    // claims and swallows; for finger 2 it is 2, so left declines and right is asked.
    left->onBegan = [&] { left->claims = log.size() == 1; };  // claims only the first finger
    add("right", 1, true, true);
    dispatcher()->touchBegan(1, Vec2(10, 0));
    dispatcher()->touchBegan(2, Vec2(20, 0));
    dispatcher()->touchMoved(2, Vec2(25, 0));
    dispatcher()->touchEnded(1, Vec2(11, 0));
    dispatcher()->touchEnded(2, Vec2(26, 0));
    dispatcher()->touchMoved(2, Vec2(30, 0));  // already ended: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"left began 1", "left began 2", "right began 2", "right moved",
                                             "left ended 11", "right ended 26"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, HandlerThatRemovesItselfIsNotCalledAgainAndAdditionsWaitForTheNextTouch) {
    TouchLayer* first = add("first", 0, false, true);
    TouchLayer* late = TouchLayer::create(&log, "late", -1, false, true);
    // Keeps the layer alive while it has no parent; the matching release() is at the end of the
    // test.
    late->retain();
    // "second" is newer than "first" at the same priority, so its hook runs before "first" would
    // have its turn.
    add("second", 0, false, true)->onBegan = [&] {
        first->setTouchEnabled(false);  // asked after "second": must not be called now
        // The hook runs again on the second tap, when the layer already has a parent and must not
        // be added twice.
        if (!late->getParent()) scene->addChild(late);
    };
    tap(3);
    EXPECT_EQ(log, (std::vector<std::string>{"second began 0", "second ended 3"}));
    log.clear();
    // Now "late" is registered, and its priority -1 puts it ahead of "second" at 0. "first" stays
    // switched off.
    tap(4);
    EXPECT_EQ(log,
              (std::vector<std::string>{"late began 0", "second began 0", "late ended 4", "second ended 4"}));
    late->release();
}

TEST_F(TouchDispatchTest, HandlerMayRemoveItsOwnLayerDuringTheCall) {
    TouchLayer* doomed = add("doomed", 0);
    runFrames(1);  // the pool lets go: the scene is the only owner
    // Removal drops the scene's reference, the last one outside the dispatch. The write to name
    // and the later read of claims need the layer to be kept alive until the call returns.
    doomed->onBegan = [&] {
        doomed->removeFromParent();
        doomed->name = "removed";  // still alive for the rest of the call
    };
    tap(1);
    // The handler returned true, but the layer is no longer registered, so the release does not
    // reach it.
    EXPECT_EQ(log, (std::vector<std::string>{"doomed began 0"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(dispatcher()->isRegistered(doomed));
}

TEST_F(TouchDispatchTest, SceneReplacedFromAHandlerChangesBetweenFrames) {
    TouchLayer* button = add("button", -128);
    Scene* next = Scene::create();
    next->addChild(LoggingNode::create(&stageLog, "next"));
    // The request is only noted here; the running scene stays the same until the next frame.
    button->onBegan = [&] { director()->replaceScene(next); };
    tap(2);
    // The dispatch finishes on the old scene; nothing changes until the next frame starts.
    EXPECT_EQ(log, (std::vector<std::string>{"button began 0", "button ended 2"}));
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(stageLog.empty());
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(stageLog, (std::vector<std::string>{"enter next"}));
    log.clear();
    tap(3);
    EXPECT_TRUE(log.empty());  // the old layer left the stage and unregistered
}

TEST_F(TouchDispatchTest, TransitionBlocksTouchesAndCancelsClaimedOnes) {
    add("layer", 0);
    // The finger is left down on purpose, so that a claim exists when the transition starts.
    dispatcher()->touchBegan(0, Vec2(1, 0));
    director()->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 0", "layer cancelled"}));
    // Dispatching is off while the fade runs, and the back key reports that nobody took it.
    tap(5);
    EXPECT_FALSE(dispatcher()->dispatchBackKey());
    // Enough frames for the half-second fade to finish, after which dispatching has to be on
    // again.
    runFrames(30);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
}

TEST_F(TouchDispatchTest, ADialogOpeningCancelsTouchesHeldBelowAndTheirReleasesGoNowhere) {
    TouchLayer* button = add("button", -128);
    add("battle", 0);
    add("carousel", 1, false, false);
    dispatcher()->touchBegan(1, Vec2(1, 0));  // the button takes it
    // The button keeps finger 1 but declines finger 2, which falls through to the battle layer.
    // Two different layers now hold one finger each.
    button->claims = false;
    dispatcher()->touchBegan(2, Vec2(2, 0));  // the battle takes it
    log.clear();

    // The modal registration happens inside addChild(), and the cancellations are delivered before
    // it returns.
    scene->addChild(ModalLayer::create(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"button cancelled", "battle cancelled"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    log.clear();
    // The fingers are still physically down, so their later events do arrive. With no touch on
    // record for them, they must not reach a layer.
    dispatcher()->touchMoved(1, Vec2(3, 0));
    dispatcher()->touchEnded(1, Vec2(3, 0));
    dispatcher()->touchEnded(2, Vec2(4, 0));
    EXPECT_TRUE(log.empty());

    tap(5);  // the dialog is on top now and swallows
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began 0", "dialog ended 5"}));
}

TEST_F(TouchDispatchTest, ADialogShieldsWhatLiesBelowItEvenAtAMoreUrgentPriorityButNotItsOwnButtons) {
    add("grid", -129, false);  // a scrolling list, asked before the buttons
    add("message", -239);      // a transient message shown before the dialog
    ModalLayer* dialog = ModalLayer::create(&log);
    scene->addChild(dialog);
    // Same priority as the dialog but newer, so it is asked first and swallows the touch before
    // the dialog itself sees it.
    add("dialog button", -128);  // the dialog's own, registered after it
    std::vector<std::string> acting;
    // The observer learns which handler acted and how. The cast holds because the handlers
    // registered in this test are TouchLayer objects.
    dispatcher()->setObserver([&](TouchDelegate* handler, TouchDispatcher::Acting how) {
        acting.push_back(static_cast<TouchLayer*>(handler)->name +
                         (how == TouchDispatcher::Acting::Claimed ? " claimed"
                          : how == TouchDispatcher::Acting::Moved ? " moved"
                                                                  : " ended"));
    });
    log.clear();
    dispatcher()->touchBegan(0, Vec2(1, 0));
    dispatcher()->touchMoved(0, Vec2(2, 0));
    dispatcher()->touchEnded(0, Vec2(2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"dialog button began 0", "dialog button moved",
                                             "dialog button ended 2"}));
    EXPECT_EQ(acting, (std::vector<std::string>{"dialog button claimed", "dialog button moved",
                                                "dialog button ended"}));

    // Closed, the dialog shields nothing: the list is asked first again.
    dialog->removeFromParent();
    log.clear();
    tap(3);
    ASSERT_FALSE(log.empty());
    // The message at -239 comes before the grid at -129, so its began is the first entry.
    EXPECT_EQ(log.front(), "message began 0");
}

TEST_F(TouchDispatchTest, ADragTakenOverByOneClaimerIsCancelledForTheOthers) {
    // The table does not swallow, so the button behind it also claims the finger and there is a
    // second claim to cancel.
    TouchLayer* table = add("table", -129, false);
    add("button", -128);
    add("battle", 0);  // swallowed by the button: never asked
    // The table is told of the move first, so the button gets a cancel in place of that move. On
    // the second move no other claim is left, and no second cancel follows.
    table->onMoved = [&](Touch* touch) { dispatcher()->cancelOtherClaims(touch, table); };
    dispatcher()->touchBegan(0, Vec2(1, 0));
    dispatcher()->touchMoved(0, Vec2(20, 0));
    dispatcher()->touchMoved(0, Vec2(30, 0));
    dispatcher()->touchEnded(0, Vec2(31, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"table began 0", "button began 0", "table moved",
                                             "button cancelled", "table moved", "table ended 31"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, BackKeyGoesToTheNewestKeypadLayerOnStage) {
    TouchLayer* screen = add("screen", 0);
    screen->setKeypadEnabled(true);
    TouchLayer* dialog = add("dialog", -128);
    dialog->setKeypadEnabled(true);
    // The result says whether a layer took the key. One press reaches one layer: the screen logs
    // nothing until the dialog is gone.
    EXPECT_TRUE(dispatcher()->dispatchBackKey());
    dialog->removeFromParent();
    EXPECT_TRUE(dispatcher()->dispatchBackKey());
    screen->setKeypadEnabled(false);
    EXPECT_FALSE(dispatcher()->dispatchBackKey());
    EXPECT_EQ(log, (std::vector<std::string>{"dialog back", "screen back"}));
}

TEST_F(TouchDispatchTest, LayersRegisterOnlyWhileOnStage) {
    TouchLayer* layer = TouchLayer::create(&log, "layer", 0, true, true);
    // Touches were enabled in create(), yet the layer is not registered before it has a stage. The
    // extra reference keeps it valid after removeFromParent().
    layer->retain();
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->isRegistered(layer));
    layer->removeFromParent();
    EXPECT_FALSE(dispatcher()->isRegistered(layer));
    layer->release();
}

TEST_F(TouchDispatchTest, ABeganForAFingerStillDownEndsTheOldTouchFirst) {
    add("layer", 0);
    dispatcher()->touchBegan(0, Vec2(1, 0));
    dispatcher()->touchBegan(0, Vec2(9, 0));
    // The old touch ends at its own last position, 1, and not at 9 where the new one starts. One
    // touch stays active, so the count does not grow.
    EXPECT_EQ(log, (std::vector<std::string>{"layer began 0", "layer ended 1", "layer began 0"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
