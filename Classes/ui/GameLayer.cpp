#include "ui/GameLayer.h"

#include "base/RefPtr.h"
#include "core/ActionTimes.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "ui/GameFadebox.h"
#include "ui/GameTipDialog.h"
#include "ui/ScreenCover.h"

namespace {
// The screen that most recently ran the common initialisation; never left dangling.
GameLayer* s_pCurrentLayer = nullptr;
// The live battle, which takes the messages ahead of the newest screen; never left dangling.
GameLayer* s_pMessageHost = nullptr;

const char* const kExitPromptText = "将军，前线战事吃紧，是否决定退出游戏？";

// Whether a dialog that is not on this screen (a notice over the whole scene) takes the touches.
bool dialogAbove(const engine::Node* screen) {
    const auto* top =
        dynamic_cast<const engine::Node*>(engine::Director::getInstance()->getTouchDispatcher()->topModal());
    if (!top || !top->isRunning()) return false;
    for (const engine::Node* n = top; n; n = n->getParent()) {
        if (n == screen) return false;
    }
    return true;
}
}  // namespace

GameLayer::GameLayer() {
    setKeypadEnabled(true);
}

GameLayer::~GameLayer() {
    // Compared before clearing, because a newer screen may have registered while this one was
    // still alive; its entry must stay.
    if (s_pCurrentLayer == this) s_pCurrentLayer = nullptr;
    if (s_pMessageHost == this) s_pMessageHost = nullptr;
}

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    s_pCurrentLayer = this;

    addDarkenedBackground();
    m_bCommonBackground = true;
    return true;
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    m_nEnteredFrame = engine::Director::getInstance()->getTotalFrames();
    buildContent();
}

void GameLayer::layoutForWindow(const engine::Size& window) {
    setContentSize(window);
    if (!isRunning()) return;
    const engine::ActionTimes times = engine::ActionTimes::of(this, kTopZOrder);
    const std::vector<engine::RefPtr<engine::Node>> old(getChildren().begin(), getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : old)
        if (child->getZOrder() != kTopZOrder) removeChild(child.get(), true);
    if (m_bCommonBackground) addDarkenedBackground();
    buildContent();
    // What is built again takes up its animations where the old content had them (an entrance
    // that had ended, with nothing left to match, by the time the screen has been on the stage).
    times.catchUp(
        this, static_cast<long long>(engine::Director::getInstance()->getTotalFrames() - m_nEnteredFrame));
    // What was built again registered its touches after the dialogs kept on top, which would put
    // the screen's new buttons before an open exit prompt; the kept ones register again, each
    // dialog before its own buttons, so they stay on top for touches as they are for the eye.
    const std::vector<engine::RefPtr<engine::Node>> built(getChildren().begin(), getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : built)
        if (child->getZOrder() == kTopZOrder) registerTouchesAgain(child.get());
}

void GameLayer::registerTouchesAgain(engine::Node* node) {
    if (auto* layer = dynamic_cast<engine::Layer*>(node); layer && layer->isTouchEnabled()) {
        layer->setTouchEnabled(false);
        layer->setTouchEnabled(true);
    }
    const std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(),
                                                             node->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children) registerTouchesAgain(child.get());
}

engine::Node* GameLayer::addDarkenedBackground() {
    const engine::Size size = getContentSize();
    engine::Sprite* background = engine::Sprite::create("ui/background.png");
    engine::Node* holder = background;
    // The shade covers the window in the picture's own space.
    engine::Rect shadeArea(0, 0, size.width, size.height);
    if (background) {
        if (ScreenCover::fit(background, size)) {
            const float scale = background->getScaleX();
            const engine::Vec2 at = background->getPosition();
            shadeArea = engine::Rect(-at.x / scale, -at.y / scale, size.width / scale, size.height / scale);
        }
    } else {
        // Without the image the screen is still darkened the same way.
        holder = engine::Node::create();
        holder->setAnchorPoint(engine::Vec2(0, 0));
        holder->setPosition(0, 0);
    }
    addChild(holder, 0);

    if (engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 125),
                                                               shadeArea.size.width, shadeArea.size.height)) {
        shade->setAnchorPoint(engine::Vec2(0, 0));
        shade->setPosition(shadeArea.origin);
        holder->addChild(shade);
    }
    return holder;
}

void GameLayer::onExit() {
    // Leaving with the prompt still open (the game shutting down): nothing is left to resume.
    if (getChildByTag(kExitPromptTag)) engine::Director::getInstance()->resume();
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
}

void GameLayer::keyBackClicked() {
    // The back key again, with the prompt open, answers it: 取消.
    if (auto* open = dynamic_cast<GameTipDialog*>(getChildByTag(kExitPromptTag))) {
        open->pressCancel();
        return;
    }
    // A screen already replaced (a tap in the same frame) would take its prompt away with it and
    // leave the director paused: the next screen would stand frozen with nothing to answer.
    if (engine::Director::getInstance()->isSceneChangePending()) return;
    // A notice over the whole scene is answered first: a prompt opened under it was hidden by
    // the notice's box yet took every tap, so a tap on the notice's OK pressed the prompt's OK
    // and the game ended without a word.
    if (dialogAbove(this)) return;
    engine::Director::getInstance()->pause();
    GameTipDialog* prompt =
        GameTipDialog::create(kExitPromptText, this, control_selector(GameLayer::confirmBtnCallBack),
                              control_selector(GameLayer::cancelBtnCallBack));
    if (!prompt) {
        engine::Director::getInstance()->resume();
        return;
    }
    // Enter right after Escape must not end the game by surprise.
    prompt->focusCancelFirst();
    addChild(prompt, kTopZOrder, kExitPromptTag);
}

void GameLayer::confirmBtnCallBack(engine::Ref*, ControlEvent) {
    engine::Director::getInstance()->end();
}

void GameLayer::cancelBtnCallBack(engine::Ref*, ControlEvent) {
    engine::Director::getInstance()->resume();
    // When the dialog's own button calls this, the prompt has already left its parent; the removal
    // by tag serves a direct call.
    removeChildByTag(kExitPromptTag, true);
}

void GameLayer::setMessageHost(GameLayer* host) {
    s_pMessageHost = host;
}

GameLayer* GameLayer::currentLayer() {
    return s_pCurrentLayer;
}

void GameLayer::popMessage(const char* text) {
    if (!text) return;
    engine::Node* host = s_pMessageHost;
    // Looked up at the moment of the call, so passing null to setMessageHost() sends the next
    // message to the newest screen again.
    if (!host) host = s_pCurrentLayer;
    if (!host) return;
    if (GameFadebox* box = GameFadebox::create(text, "Helvetica", 25.8f)) host->addChild(box, kTopZOrder);
}
