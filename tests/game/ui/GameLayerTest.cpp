// The screen base: the darkened background, the back-key exit prompt and where popMessage
// puts its message.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/MoveBy.h"
#include "base/RefPtr.h"
#include "battle/GameFightLayer.h"
#include "core/ControlInput.h"
#include "core/FocusNavigator.h"
#include "core/InputEvent.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "game/UiTestSupport.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "ui/GameFadebox.h"
#include "ui/GameLayer.h"
#include "ui/GameTipDialog.h"

namespace {

// Runs a bare screen built on the game's screen base and checks its background, its exit prompt
// and where messages land. The back key pauses the director and puts the prompt on the screen; the
// answer either resumes play or ends the game. A moving node often serves as the clock, since it
// stands still while the director is paused. The prompt's buttons are taken by their order, first
// 确定 and then 取消. The message tests depend on which screen was created last and whether a battle
// is alive.
class Screen : public GameLayer {
public:
    static Screen* create() {
        auto* screen = new Screen();
        if (!screen->init()) {
            // A screen whose init failed has not been autoreleased yet, so it is deleted directly.
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
};

// Looks at direct children only and keeps their order, so what is nested deeper, such as the shade
// inside the background, needs a second call.
template <typename T>
std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}

// Collects buttons at any depth, a parent before its own children, so the order is steady and the
// tests can rely on index 0 and 1.
std::vector<UIButtonObject*> buttonsUnder(engine::Node* node) {
    std::vector<UIButtonObject*> buttons;
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        for (engine::Node* child : n->getChildren()) {
            if (auto* button = dynamic_cast<UIButtonObject*>(child)) buttons.push_back(button);
            walk(child);
        }
    };
    walk(node);
    return buttons;
}

class GameLayerTest : public uitest::UiTest {
protected:
    Screen* showScreen() {
        engine::Scene* scene = engine::Scene::create();
        Screen* screen = Screen::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        // One frame puts the scene on stage before the test touches it.
        runFrames(1);
        return screen;
    }
    static void pressBack() { touches()->dispatchBackKey(); }
};

TEST_F(GameLayerTest, BackgroundCoversTheScreenDarkened) {
    Screen* screen = showScreen();
    std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(screen);
    ASSERT_EQ(sprites.size(), 1u);
    engine::Sprite* background = sprites[0];
    EXPECT_EQ(background->getImageName(), "ui/background.png");
    // The bounding box includes the sprite's scale, so this compares the size as drawn and not
    // that of the picture file.
    const engine::Rect covered = background->boundingBox();
    EXPECT_FLOAT_EQ(covered.size.width, screen->getContentSize().width);
    EXPECT_FLOAT_EQ(covered.size.height, screen->getContentSize().height);
    EXPECT_EQ(covered.origin, engine::Vec2(0, 0));

    // The shade hangs under the background and not beside it, so it darkens the picture and leaves
    // the screen's other children alone. Its black at 125 of 255 covers about half.
    std::vector<engine::LayerColor*> shades = childrenOf<engine::LayerColor>(background);
    ASSERT_EQ(shades.size(), 1u);
    EXPECT_EQ(shades[0]->getOpacity(), 125);
    EXPECT_EQ(shades[0]->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(shades[0]->getContentSize(), screen->getContentSize());
}

TEST_F(GameLayerTest, BackOpensOnePromptAndCancelOrBackAgainResumesExactly) {
    Screen* screen = showScreen();
    engine::Node* mover = engine::Node::create();
    screen->addChild(mover, 1);
    // 60 points in one second are one point a frame, so positions can be read as frames that
    // really ran.
    mover->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    runFrames(20);
    const engine::Vec2 before = mover->getPosition();

    pressBack();
    // Twenty frames pass with the prompt open; without the pause the node would move about 20
    // points.
    runFrames(20);
    ASSERT_EQ(childrenOf<GameTipDialog>(screen).size(), 1u);
    engine::Node* prompt = screen->getChildByTag(GameLayer::kExitPromptTag);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getZOrder(), GameLayer::kTopZOrder);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(mover->getPosition(), before) << "frozen under the prompt";

    std::vector<UIButtonObject*> buttons = buttonsUnder(prompt);
    ASSERT_EQ(buttons.size(), 2u);
    // The answer takes effect within the tap: the prompt is gone and the director resumed before
    // another frame runs.
    tap(centreOf(buttons[1]));
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    EXPECT_FALSE(director()->hasEnded());
    runFrames(20);

    // The back key again with the prompt open answers it as 取消 does, with its click.
    const engine::Vec2 second = mover->getPosition();
    pressBack();
    runFrames(5);
    ASSERT_NE(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    EXPECT_EQ(mover->getPosition(), second);
    // Earlier clicks are counted first, so the check below sees just the one that the back key
    // makes.
    const int clicksBefore = effectsPlayed("sound/button9.mp3");
    pressBack();
    EXPECT_EQ(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(effectsPlayed("sound/button9.mp3"), clicksBefore + 1);

    // The node had 20 + 20 frames outside the two prompts, and 30 more make 70, past the 60 it
    // needs. A move cut short by a pause would stop before 60, and one begun again would run past
    // it.
    runFrames(30);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3) << "the rest of the move, no more, no less";
}

// Seen in a real window: the exit prompt, opened by Escape with its focus on 取消, was rebuilt for
// a resized window with the focus on 确定, so the next Enter quit the game.
TEST_F(GameLayerTest, TheExitPromptKeepsItsFocusedButtonWhenTheWindowChanges) {
    Screen* screen = showScreen();
    engine::ControlInput* controls = director()->getControls();
    ASSERT_NE(controls, nullptr);
    pressBack();
    runFrames(2);
    // The prompt and its buttons are looked up at each call, because a change of window builds
    // them anew and earlier pointers would no longer hold.
    auto focusedCaption = [&]() -> std::string {
        engine::Node* prompt = screen->getChildByTag(GameLayer::kExitPromptTag);
        if (!prompt) return "no prompt";
        std::vector<UIButtonObject*> buttons = buttonsUnder(prompt);
        if (buttons.size() != 2u) return "not two buttons";
        const engine::Node* focus = controls->focus().shownFocus();
        if (focus == buttons[0]) return "确定";
        if (focus == buttons[1]) return "取消";
        return "elsewhere";
    };
    // The arrow key brings the focus into view, on 取消.
    controls->handle(engine::InputEvent::key(engine::Key::Down, true));
    controls->handle(engine::InputEvent::key(engine::Key::Down, false));
    runFrames(1);
    EXPECT_EQ(focusedCaption(), "取消");

    // From the usual 3:2 shape to one more than twice as wide as high. The two frames let the
    // screen adapt before the focus is read.
    director()->setFrameSize(2340, 1080);
    runFrames(2);
    EXPECT_EQ(focusedCaption(), "取消") << "after the turn to a phone's shape";

    // The second round starts from the other button, so a prompt that simply went back to 取消 after
    // each change would fail here.
    controls->handle(engine::InputEvent::key(engine::Key::Left, true));
    controls->handle(engine::InputEvent::key(engine::Key::Left, false));
    runFrames(1);
    ASSERT_EQ(focusedCaption(), "确定");
    director()->setFrameSize(960, 640);
    runFrames(2);
    EXPECT_EQ(focusedCaption(), "确定") << "a focus the player moved stays where it was put";
}

TEST_F(GameLayerTest, ConfirmEndsTheGame) {
    Screen* screen = showScreen();
    pressBack();
    std::vector<UIButtonObject*> buttons = buttonsUnder(screen->getChildByTag(GameLayer::kExitPromptTag));
    ASSERT_EQ(buttons.size(), 2u);
    // The first button is 确定, the one that ends the game.
    tap(centreOf(buttons[0]));
    EXPECT_TRUE(director()->hasEnded());
}

// Escape is a key: after a touch it opens the prompt with the focus showing on 取消, so the
// Enter that often follows it keeps playing instead of ending the game.
TEST_F(GameLayerTest, EscapeThenEnterAnswersThePromptWithCancel) {
    Screen* screen = showScreen();
    // A touch on an empty corner makes touch the latest kind of input before the key comes.
    tap(engine::Vec2(5, 5));
    engine::ControlInput* controls = director()->getControls();
    // A full key stroke, down and up with no frame between.
    auto press = [controls](engine::Key key) {
        controls->handle(engine::InputEvent::key(key, true));
        controls->handle(engine::InputEvent::key(key, false));
    };
    press(engine::Key::Escape);
    engine::Node* prompt = screen->getChildByTag(GameLayer::kExitPromptTag);
    ASSERT_NE(prompt, nullptr);
    std::vector<UIButtonObject*> buttons = buttonsUnder(prompt);
    ASSERT_EQ(buttons.size(), 2u);
    // No frame has run since Escape, so the focus must be placed while the prompt opens.
    EXPECT_EQ(controls->focus().shownFocus(), buttons[1]) << "the ring on 取消";
    press(engine::Key::Return);
    EXPECT_EQ(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(GameLayerTest, BackInTheFrameOfAScreenChangeLeavesTheNextScreenRunning) {
    // A tap that changes screens and Escape in the same frame: a prompt on the screen that is
    // going would leave with it, and the director would stay paused on the next screen.
    Screen* screen = showScreen();
    engine::Scene* next = engine::Scene::create();
    engine::Node* mover = engine::Node::create();
    next->addChild(mover);
    mover->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    // No frame runs between this call and the back key, so the change is still pending and the old
    // screen is on stage when the key arrives.
    director()->replaceScene(next);
    pressBack();
    EXPECT_EQ(screen->getChildByTag(GameLayer::kExitPromptTag), nullptr);
    runFrames(30);
    EXPECT_FALSE(director()->isPaused());
    // About 30 points are due after 30 frames; the limit of 20 leaves room for the frames the
    // change takes, and a paused director would leave the node at 0.
    EXPECT_GT(mover->getPositionX(), 20.f) << "the next screen runs";
}

TEST_F(GameLayerTest, LeavingTheStageRemovesEveryChild) {
    Screen* screen = showScreen();
    // Without this reference the screen could be destroyed along with its scene, and its child
    // count could not be read. The release at the end balances it.
    screen->retain();
    director()->replaceScene(engine::Scene::create());
    runFrames(1);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    screen->release();
}

TEST_F(GameLayerTest, PopMessageGoesToTheLiveBattleFirstThenTheNewestScreen) {
    GameLayer::popMessage("无处显示");  // nothing live yet: no crash, nothing shown
    runFrames(1);

    Screen* screen = showScreen();
    GameLayer::popMessage("消息");
    ASSERT_EQ(childrenOf<GameFadebox>(screen).size(), 1u);
    EXPECT_EQ(childrenOf<GameFadebox>(screen)[0]->getZOrder(), GameLayer::kTopZOrder);

    GameDataManager::shareInstance()->setIsNew(false);
    CopterInfo level;
    level.id = 1;
    level.copyId = 1;
    level.planes = {1, 2};
    level.boss = 1;
    level.scene = 1;
    // The battle scene is held here but never run: the battle counts as live from its creation,
    // without being on stage.
    engine::RefPtr<engine::Scene> battleScene(GameFightLayer::scene(level));
    GameFightLayer* battle = GameFightLayer::shareInstance();
    ASSERT_NE(battle, nullptr);
    // Created after the battle, this screen is the newest, so the message has two candidates and
    // the battle must win over it.
    Screen* newer = Screen::create();
    // Adding it to the first screen gives it an owner for the rest of the test.
    screen->addChild(newer);
    ASSERT_EQ(GameLayer::currentLayer(), newer);

    GameLayer::popMessage("战斗");
    EXPECT_EQ(childrenOf<GameFadebox>(battle).size(), 1u);
    EXPECT_EQ(childrenOf<GameFadebox>(newer).size(), 0u);
}

TEST_F(GameLayerTest, DestroyedNewestScreenIsForgotten) {
    Screen* screen = Screen::create();
    // This reference carries the screen past the frame that lets the autoreleased one go, so the
    // release below is the last and destroys it.
    screen->retain();
    ASSERT_EQ(GameLayer::currentLayer(), screen);
    runFrames(1);
    screen->release();
    EXPECT_EQ(GameLayer::currentLayer(), nullptr);
    // With the screen gone, a message must find no receiver and pass quietly.
    GameLayer::popMessage("无处显示");
}

}  // namespace
