/*
 * A modal question with an OK button and, if a cancel handler was given, a cancel button beside
 * it. initWithText stores the text, target and handlers, then buildContent lays everything out
 * from them; a window change throws the children away and runs buildContent again. Both buttons
 * lead to closeAndCall, which removes the dialog first and calls the owner's handler afterwards.
 */
#include "ui/GameTipDialog.h"

#include "base/Create.h"
#include "base/RefPtr.h"
#include "core/Director.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

GameTipDialog* GameTipDialog::create(const char* text, engine::Ref* target, SEL_ControlHandler confirmHandler,
                                     SEL_ControlHandler cancelHandler) {
    return engine::autoreleaseIfInit(new GameTipDialog(), &GameTipDialog::initWithText, text, target,
                                     confirmHandler, cancelHandler);
}

bool GameTipDialog::initWithText(const char* text, engine::Ref* target, SEL_ControlHandler confirmHandler,
                                 SEL_ControlHandler cancelHandler) {
    if (!initModal()) return false;
    // These have to be stored before buildContent runs, since it reads the text and picks the one-
    // or two-button layout by the cancel handler.
    m_pTarget = target;
    m_pConfirmHandler = confirmHandler;
    m_pCancelHandler = cancelHandler;
    m_strText = text ? text : "";
    return buildContent();
}

void GameTipDialog::layoutForWindow(const engine::Size& window) {
    // Set first, because buildContent takes the window's size from the content size.
    setContentSize(window);
    removeAllChildrenWithCleanup(true);
    // The old button went with the children; buildContent sets the pointer again if the dialog has
    // a cancel button.
    m_pCancelButton = nullptr;
    buildContent();
}

bool GameTipDialog::buildContent() {
    const engine::Size win = getContentSize();

    // Anchored at its corner, as the dialog has always laid it out (a recording digests it).
    if (engine::LayerColor* shade = addShade(win)) shade->setAnchorPoint(engine::Vec2(0, 0));

    // Without the background image the dialog still blocks the screen and its buttons still
    // work; they are laid out on an empty node of the image's would-be place.
    engine::Node* background = engine::Sprite::create("ui/tishi_bg.png");
    if (!background) background = engine::Node::create();
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    const float w = background->getContentSize().width;

    engine::Label* label = engine::Label::create(m_strText.c_str(), "Helvetica", 25.8f);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(60, 125);
        background->addChild(label);
    }

    UIButtonObject* ok = UIButtonObject::create("ui/button_tishi01.png", "ui/button_tishi01.png", this,
                                                control_selector(GameTipDialog::confirmBtnCallBack));
    if (!ok) return false;
    background->addChild(ok);
    // OK ends 10 points left of the middle and cancel starts 10 points right of it: on a picture
    // 500 wide, at 240 and 260. Without a cancel handler OK stands centred alone.
    if (m_pCancelHandler) {
        ok->setAnchorPoint(engine::Vec2(1, 0));
        ok->setPosition(w / 2 - 10, 30);
        UIButtonObject* cancel =
            UIButtonObject::create("ui/button_tishi02.png", "ui/button_tishi02.png", this,
                                   control_selector(GameTipDialog::cancelBtnCallBack));
        if (!cancel) return false;
        cancel->setAnchorPoint(engine::Vec2(0, 0));
        cancel->setPosition(w / 2 + 10, 30);
        background->addChild(cancel);
        // Applied from the stored flag, so that a rebuild after a window change keeps the choice
        // made through focusCancelFirst.
        cancel->setTakesFocusFirst(m_bCancelFirst);
        m_pCancelButton = cancel;
    } else {
        ok->setAnchorPoint(engine::Vec2(0.5f, 0));
        ok->setPosition(w / 2, 30);
    }
    return true;
}

void GameTipDialog::confirmBtnCallBack(engine::Ref* sender, ControlEvent event) {
    closeAndCall(sender, event, m_pConfirmHandler);
}

void GameTipDialog::cancelBtnCallBack(engine::Ref* sender, ControlEvent event) {
    closeAndCall(sender, event, m_pCancelHandler);
}

// Answers through the button itself, not by calling the handler. Returns false when there is no
// cancel button, as in a one-button dialog or after the dialog has left the stage.
bool GameTipDialog::pressCancel() {
    if (!m_pCancelButton) return false;
    m_pCancelButton->activate();
    return true;
}

// Remembers the wish as well as passing it on, so it holds for a button built later.
void GameTipDialog::focusCancelFirst() {
    m_bCancelFirst = true;
    if (m_pCancelButton) m_pCancelButton->setTakesFocusFirst(true);
}

// The handler runs when the dialog has already left its parent, so an owner that looks for it by
// tag no longer finds it there. A null target or handler just closes the dialog.
void GameTipDialog::closeAndCall(engine::Ref* sender, ControlEvent event, SEL_ControlHandler handler) {
    // Removing the dialog may drop its last reference; keep it (and what it holds) until the
    // owner's handler has returned.
    engine::RefPtr<GameTipDialog> keepAlive(this);
    engine::Ref* target = m_pTarget;
    removeFromParentAndCleanup(true);
    if (target && handler) (target->*handler)(sender, event);
}

void GameTipDialog::onEnter() {
    engine::Layer::onEnter();
}

void GameTipDialog::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // Cleared along with the children, so that pressCancel and focusCancelFirst don't reach for a
    // button that is gone.
    m_pCancelButton = nullptr;
}
