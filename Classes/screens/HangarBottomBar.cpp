/*
 * Assembles the bar at its lowered position, gives it a back button and the gold header, and
 * starts the slide before returning it. It keeps no state; the caller adds the bar to its own
 * layer and receives the button's events.
 */
#include "screens/HangarBottomBar.h"

#include "actions/Actions.h"
#include "core/Director.h"
#include "ui/GameGoldAndHpLayer.h"

namespace HangarBottomBar {

engine::Layer* create(engine::Ref* target, SEL_ControlHandler handler) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Layer* bar = engine::Layer::create();
    if (!bar) return nullptr;
    bar->setContentSize(win);
    bar->setAnchorPoint(engine::Vec2(0, 0));
    // It comes to rest above the part of the screen a phone's home bar or rounded corners hide.
    bar->setPosition(0, -150 + engine::Director::getInstance()->getSafeArea().bottom);

    if (UIButtonObject* back =
            UIButtonObject::create("ui/index-menu-back01.png", "ui/index-menu-back02.png", target, handler)) {
        // Anchored by its right edge, which ends 200 points left of the centre whatever the window
        // width.
        back->setAnchorPoint(engine::Vec2(1, 0));
        back->setPosition(win.width / 2 - 200, 10);
        // Handlers compare this id to recognise the back button.
        back->m_nButtonId = kBackButtonId;
        bar->addChild(back);
    }
    if (GameGoldAndHpLayer* header = GameGoldAndHpLayer::create()) {
        header->setAnchorPoint(engine::Vec2(0.5f, 0));
        header->setPosition(win.width / 2, 30);
        bar->addChild(header);
    }
    // The move is relative, so the safe-area inset in the start position survives: an inset of 34
    // goes from -116 to 34.
    bar->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                            engine::MoveBy::create(0.3f, engine::Vec2(0, 150)), nullptr));
    return bar;
}

}  // namespace HangarBottomBar
