/*
 * Gives dialogs a common frame, a title tab and an entrance that drops in from above the screen.
 * init parks the dialog one window height above the centre, and onEnter builds the parts and
 * starts the drop from there. The title holder exists only between onEnter and onExit, so setTitle
 * has an effect only in that span, and a title must be set again after each entry.
 */
#include "ui/GameCommonDialog.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "core/Director.h"
#include "scene/Sprite.h"

namespace {
const float kWidth = 938;
const float kHeight = 465;
const int kTitleTag = 1;
}  // namespace

GameCommonDialog* GameCommonDialog::create() {
    return engine::autoreleaseIfInit(new GameCommonDialog(), &GameCommonDialog::init);
}

bool GameCommonDialog::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Size(kWidth, kHeight));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2 + win.height);
    return true;
}

void GameCommonDialog::onEnter() {
    engine::Layer::onEnter();

    if (engine::Sprite* frame = engine::Sprite::create("ui/new_navbg.png")) {
        frame->setAnchorPoint(engine::Vec2(0, 0));
        frame->setPosition(0, 0);
        addChild(frame, 0);
    }
    m_pTitleHolder = engine::Sprite::create("ui/new_titlebg.png");
    // Without the tab image the title still has a holder to sit on.
    if (!m_pTitleHolder) m_pTitleHolder = engine::Sprite::create();
    if (m_pTitleHolder) {
        m_pTitleHolder->setAnchorPoint(engine::Vec2(0.5f, 1));
        m_pTitleHolder->setPosition(kWidth / 2, kHeight + 8);
        addChild(m_pTitleHolder);
    }

    const float h = engine::Director::getInstance()->getWinSize().height;
    // The moves add up to 30 - h, so the dialog comes to rest 30 above the centre after 0.7
    // seconds. On the way it stands 20, 40, 25, 35 and finally 30 above it, which makes the
    // bounce.
    runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 20 - h)),
                                       engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
                                       engine::MoveBy::create(0.1f, engine::Vec2(0, -15)),
                                       engine::MoveBy::create(0.1f, engine::Vec2(0, 10)),
                                       engine::MoveBy::create(0.1f, engine::Vec2(0, -5)), nullptr));
}

void GameCommonDialog::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // The holder was removed with the other children, so the pointer must not outlive them.
    m_pTitleHolder = nullptr;
}

void GameCommonDialog::setTitle(const char* image) {
    if (!m_pTitleHolder) return;
    // The old title goes before the new image is tried, so a null or unloadable image leaves the
    // tab empty.
    m_pTitleHolder->removeChildByTag(kTitleTag, true);
    engine::Sprite* title = image ? engine::Sprite::create(image) : nullptr;
    if (!title) return;
    const engine::Size holder = m_pTitleHolder->getContentSize();
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(holder.width / 2, holder.height / 2 + 10);
    m_pTitleHolder->addChild(title, 0, kTitleTag);
}
