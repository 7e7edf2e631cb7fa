/*
 * Gives a dialog its window-sized base, its dark backdrop and its place as the dispatcher's modal
 * delegate, at the same priority as the buttons.
 */
#include "ui/ModalLayer.h"

#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "scene/LayerColor.h"
#include "ui/UIButtonObject.h"

bool ModalLayer::initModal() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0, 0));
    setPosition(0, 0);
    setTouchEnabled(true);
    return true;
}

engine::LayerColor* ModalLayer::addShade(const engine::Size& window, float margin, int tag) {
    // With a margin of 10 on a 960 by 640 window the shade is 980 by 660 and starts at (-10, -10),
    // so it overhangs equally on all sides.
    engine::LayerColor* shade = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, kShadeOpacity), window.width + 2 * margin, window.height + 2 * margin);
    if (!shade) return nullptr;
    if (margin != 0.f) shade->setPosition(-margin, -margin);
    addChild(shade, 0, tag);
    return shade;
}

void ModalLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addModalDelegate(this,
                                                                            UIButtonObject::kTouchPriority);
}
