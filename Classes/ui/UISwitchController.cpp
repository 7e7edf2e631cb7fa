/*
 * Keeps the on/off state in m_bOn and shows it by where the knob stands. A tap or a focus press
 * goes through startSlide(), which runs the knob's move, and switcherEndCallfun() then flips the
 * state and tells the owner, so isOn() gives the old state until the knob arrives. The sprites
 * exist only between onEnter() and onExit(), while the frames and the state outlast them; with
 * either image missing, no slide starts.
 */
#include "ui/UISwitchController.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "media/TextureCache.h"
#include "scene/Sprite.h"

namespace {
engine::SpriteFrame* frameFromImage(const char* image) {
    engine::Texture* texture = image ? engine::TextureCache::instance().addImage(image) : nullptr;
    return texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
}
}  // namespace

UISwitchController* UISwitchController::create(const char* trackImage, const char* knobImage,
                                               engine::Ref* target, SEL_SwitchHandler handler, bool on) {
    return engine::autoreleaseIfInit(new UISwitchController(), &UISwitchController::initWithImages,
                                     trackImage, knobImage, target, handler, on);
}

bool UISwitchController::initWithImages(const char* trackImage, const char* knobImage, engine::Ref* target,
                                        SEL_SwitchHandler handler, bool on) {
    m_pTrackFrame = frameFromImage(trackImage);
    m_pKnobFrame = frameFromImage(knobImage);
    if (!engine::Layer::init()) return false;
    m_pTarget = target;
    m_pHandler = handler;
    m_bOn = on;
    setContentSize(trackSize());
    ignoreAnchorPointForPosition(false);
    return true;
}

engine::Size UISwitchController::trackSize() const {
    return m_pTrackFrame ? m_pTrackFrame->getOriginalSize() : engine::Size();
}

float UISwitchController::knobWidth() const {
    return m_pKnobFrame ? m_pKnobFrame->getOriginalSize().width : 0.f;
}

void UISwitchController::onEnter() {
    engine::Layer::onEnter();
    const engine::Size track = trackSize();
    const float kw = knobWidth();
    if (m_pTrackFrame) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(m_pTrackFrame.get());
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(0, 0);
        addChild(sprite, 0, kTrackTag);
    }
    if (m_pKnobFrame) {
        engine::Sprite* knob = engine::Sprite::createWithSpriteFrame(m_pKnobFrame.get());
        knob->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The knob is placed by its centre: with a track of 100 and a knob of 40, on is x = 20 and
        // off is x = 80.
        knob->setPosition(m_bOn ? kw / 2 : track.width - kw / 2, track.height / 2);
        addChild(knob, 1, kKnobTag);
    }
    m_bSliding = false;  // a slide cut short by leaving the stage never finished
    setTouchEnabled(true);
}

void UISwitchController::onExit() {
    engine::Layer::onExit();
    // onEnter() builds the sprites afresh, so leaving them here would double them. Their removal
    // with cleanup also stops a running slide, which leaves m_bOn unflipped.
    removeAllChildrenWithCleanup(true);
}

void UISwitchController::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool UISwitchController::onTouchBegan(engine::Touch* touch) {
    engine::Node* track = getChildByTag(kTrackTag);
    engine::Node* knob = getChildByTag(kKnobTag);
    if (m_bSliding || !track || !knob) return false;
    // The track's box is in the switch's own space, so the touch is converted to it first.
    if (!track->boundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    return startSlide();
}

bool UISwitchController::localFocusArea(engine::Rect& area) const {
    const engine::Node* track = getChildByTag(kTrackTag);
    if (!track) return false;
    area = track->boundingBox();
    return true;
}

bool UISwitchController::startSlide() {
    engine::Node* knob = getChildByTag(kKnobTag);
    if (m_bSliding || !getChildByTag(kTrackTag) || !knob) return false;
    m_bSliding = true;
    // Track 100 and knob 40 give a travel of 60: from on, the knob goes from 20 to 80.
    const float travel = trackSize().width - knobWidth();
    knob->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSlideSeconds, engine::Vec2(m_bOn ? travel : -travel, 0)),
        engine::CallFunc::create(this, callfunc_selector(UISwitchController::switcherEndCallfun)), nullptr));
    return true;
}

void UISwitchController::switcherEndCallfun() {
    // State and slide flag change before the call, so the handler sees the new isOn() and a switch
    // ready for the next tap; no member is used after it.
    m_bOn = !m_bOn;
    m_bSliding = false;
    if (m_pTarget && m_pHandler) (m_pTarget->*m_pHandler)(this, m_bOn);
}
