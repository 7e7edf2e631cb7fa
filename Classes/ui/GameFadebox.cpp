/*
 * Builds a message box around a label and takes it away again, by time or by touch. The picture
 * and the label each run their own fade, while the box itself runs a separate timer that ends in
 * remove(). A touch outside the box removes it immediately; a touch on it stops the timer and
 * hides the box, and the end or cancelling of that touch does the removal.
 */
#include "ui/GameFadebox.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {
const float kFadeInSeconds = 1.0f;
const float kShownSeconds = 2.0f;
const float kFadeOutSeconds = 1.0f;
// Has to equal the three times above, 1 + 2 + 1. Shorter would cut the fade-out off; longer would
// leave an invisible box still taking touches.
const float kLifeSeconds = 4.0f;

// Makes a new sequence on each call, because a running action drives a single target and two nodes
// need the fade.
engine::FiniteTimeAction* fadeSequence() {
    return engine::Sequence::create(engine::FadeIn::create(kFadeInSeconds),
                                    engine::DelayTime::create(kShownSeconds),
                                    engine::FadeOut::create(kFadeOutSeconds), nullptr);
}
}  // namespace

GameFadebox* GameFadebox::create(const char* text, const char* fontName, float fontSize) {
    auto* box =
        engine::autoreleaseIfInit(new GameFadebox(), &GameFadebox::initWithString, text, fontName, fontSize);
    if (!box) return nullptr;
    box->ignoreAnchorPointForPosition(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    box->setPosition(win.width / 2, win.height / 2);
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return box;
}

// The anchor is the box's middle and its size comes from the label, so a new window calls for a
// new position only.
void GameFadebox::layoutForWindow(const engine::Size& window) {
    setPosition(window.width / 2, window.height / 2);
}

// Null text becomes an empty message and a null font Helvetica. If no label can be made,
// initialisation fails.
bool GameFadebox::initWithString(const char* text, const char* fontName, float fontSize) {
    engine::Label* label =
        engine::Label::create(text ? text : "", fontName ? fontName : "Helvetica", fontSize);
    return label && initWithLabel(label);
}

bool GameFadebox::initWithLabel(engine::Label* label) {
    if (!label || !engine::Layer::init()) return false;

    engine::Sprite* background = engine::Sprite::create("ui/tips.png");
    const engine::Size labelSize = label->getContentSize();
    // The minimum and the margin meet without a jump: a label 200 wide gives 240, one 210 wide
    // gives 250. Likewise a height of 80 gives 100.
    const float boxWidth = labelSize.width > 200 ? labelSize.width + 40 : 240;
    const float boxHeight = labelSize.height > 80 ? labelSize.height + 20 : 100;
    setContentSize(engine::Size(boxWidth, boxHeight));
    const engine::Vec2 centre(boxWidth / 2, boxHeight / 2);

    if (background) {
        const engine::Size imageSize = background->getContentSize();
        // Guards the divisions below. The picture is stretched separately in x and y to fill the
        // box, so its proportions may change.
        if (imageSize.width > 0 && imageSize.height > 0) {
            background->setScaleX(boxWidth / imageSize.width);
            background->setScaleY(boxHeight / imageSize.height);
        }
        background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        background->setPosition(centre);
        addChild(background, 0);
        // Starts invisible, so nothing shows at full strength before the fade-in takes its first
        // step.
        background->setOpacity(0);
        background->runAction(fadeSequence());
    }

    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(centre);
    addChild(label, 1);
    label->setOpacity(0);
    label->runAction(fadeSequence());

    // Runs on the box, not on its children, which is why stopping the box's actions in
    // onTouchBegan cancels the timed removal.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLifeSeconds),
                                       engine::CallFunc::create([this] { remove(); }), nullptr));
    setTouchEnabled(true);
    return true;
}

void GameFadebox::remove() {
    removeFromParentAndCleanup(true);
}

void GameFadebox::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameFadebox::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
        remove();
        return false;
    }
    // A handler that leaves the dispatcher during began gives up its claim, so a touch on the
    // box would fall through to what lies below. Vanish now, keep the touch, leave at its end.
    stopAllActions();
    // With the timer stopped, the box can't be removed by it in the middle of a held touch;
    // onTouchEnded or onTouchCancelled does that now.
    setVisible(false);
    return true;
}

void GameFadebox::onTouchMoved(engine::Touch*) {}

void GameFadebox::onTouchEnded(engine::Touch*) {
    remove();
}

void GameFadebox::onTouchCancelled(engine::Touch*) {
    remove();
}
