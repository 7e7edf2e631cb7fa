/*
 * Runs a push button from two inputs, touches and focus presses, along one path: a press shows the
 * selected look and sends kControlEventTouchDown, a completed tap restores the rest look and goes
 * through activate(), and an abandoned one sends kControlEventTouchCancel. Events reach owners
 * through the binding table, by target, handler and event mask. The looks are frames held by
 * manual reference counts in three slots, and one sprite shows whichever is wanted. As handlers
 * can drop the last reference to the button, the touch and focus entry points hold one of their
 * own until they return.
 */
#include "ui/UIButtonObject.h"

#include <algorithm>

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "base/RefPtr.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "media/SpriteFrame.h"
#include "media/Texture.h"
#include "media/TextureCache.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

namespace {
const char* const kClickSound = "sound/button9.mp3";
}

UIButtonObject* UIButtonObject::create(const char* normalImage, const char* selectedImage,
                                       engine::Ref* target, SEL_ControlHandler handler) {
    return engine::autoreleaseIfInit(new UIButtonObject(), &UIButtonObject::initWithImages, normalImage,
                                     selectedImage, target, handler);
}

UIButtonObject::UIButtonObject() = default;

UIButtonObject::~UIButtonObject() {
    // Emptying each slot gives back the reference that replaceFrame took.
    replaceFrame(m_pNormalFrame, nullptr);
    replaceFrame(m_pSelectedFrame, nullptr);
    replaceFrame(m_pDisabledFrame, nullptr);
}

engine::SpriteFrame* UIButtonObject::frameFromImage(const char* image) {
    if (!image) return nullptr;
    engine::Texture* texture = engine::TextureCache::instance().addImage(image);
    return texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
}

bool UIButtonObject::initWithImages(const char* normalImage, const char* selectedImage, engine::Ref* target,
                                    SEL_ControlHandler handler) {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrame* normal = frameFromImage(normalImage);
    engine::SpriteFrame* pressed = frameFromImage(selectedImage);

    setTouchEnabled(true);
    if (handler) addTargetWithActionForControlEvents(target, handler, kControlEventTouchUpInside);

    setNormalFrame(normal);
    setSelectedFrame(pressed);

    m_pImageSprite = normal ? engine::Sprite::createWithSpriteFrame(normal) : engine::Sprite::create();
    if (!m_pImageSprite) return false;
    showFrame(normal);
    // The button takes its size from the normal image alone; a larger selected image does not
    // widen the tap area.
    const engine::Size size = m_pImageSprite->getContentSize();
    m_pImageSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(m_pImageSprite);

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    return true;
}

void UIButtonObject::replaceFrame(engine::SpriteFrame*& slot, engine::SpriteFrame* frame) {
    if (slot == frame) return;
    // Retaining comes first, so letting go of the old frame cannot free the new one.
    if (frame) frame->retain();
    if (slot) slot->release();
    slot = frame;
}

void UIButtonObject::setNormalFrame(engine::SpriteFrame* frame) {
    replaceFrame(m_pNormalFrame, frame);
}
void UIButtonObject::setSelectedFrame(engine::SpriteFrame* frame) {
    replaceFrame(m_pSelectedFrame, frame);
}
void UIButtonObject::setDisabledFrame(engine::SpriteFrame* frame) {
    replaceFrame(m_pDisabledFrame, frame);
}

void UIButtonObject::showFrame(engine::SpriteFrame* frame) {
    // A null frame leaves the current picture up, so callers may pass an empty slot.
    if (!m_pImageSprite || !frame) return;
    m_pImageSprite->setDisplayFrame(frame);
    // The inspector names the image on show, so a dump tells rest from pressed.
    if (frame->getTexture()) m_pImageSprite->setImageName(frame->getTexture()->name());
}

void UIButtonObject::selected() {
    showFrame(m_pSelectedFrame ? m_pSelectedFrame : m_pNormalFrame);
}

void UIButtonObject::unselected() {
    if (m_bEnabled) {
        showFrame(m_pNormalFrame);
    } else {
        showFrame(m_pDisabledFrame ? m_pDisabledFrame : m_pNormalFrame);
    }
}

void UIButtonObject::setEnabled(bool enabled, const char* image) {
    m_bEnabled = enabled;
    if (enabled) {
        showFrame(m_pNormalFrame);
        return;
    }
    showFrame(m_pDisabledFrame ? m_pDisabledFrame : m_pNormalFrame);
    // This frame goes into no slot: a later unselected() returns to the disabled or normal frame.
    // An image that fails to load leaves the look set above.
    if (image) showFrame(frameFromImage(image));
}

void UIButtonObject::setFlipX(bool flip) {
    if (m_pImageSprite) m_pImageSprite->setFlipX(flip);
}

void UIButtonObject::setFlipY(bool flip) {
    if (m_pImageSprite) m_pImageSprite->setFlipY(flip);
}

void UIButtonObject::addTargetWithActionForControlEvents(engine::Ref* target, SEL_ControlHandler handler,
                                                         int events) {
    if (!handler || !events) return;
    // Duplicates are not looked for: adding the same target and handler twice for one event calls
    // it twice.
    m_bindings.push_back({target, handler, events});
}

void UIButtonObject::removeTargetWithActionForControlEvents(engine::Ref* target, SEL_ControlHandler handler,
                                                            int events) {
    for (auto& binding : m_bindings) {
        // Just the named bits go. A binding for 1 | 32 (touch down and touch up inside) asked to
        // drop 32 stays with 1; it is erased once its mask is 0.
        if (binding.target == target && binding.handler == handler) binding.events &= ~events;
    }
    m_bindings.erase(
        std::remove_if(m_bindings.begin(), m_bindings.end(), [](const Binding& b) { return b.events == 0; }),
        m_bindings.end());
}

void UIButtonObject::sendActionsForControlEvents(ControlEvent event) {
    // A handler may change the table (or remove this button); call a copy.
    const std::vector<Binding> bindings = m_bindings;
    // Handlers run in the order they were added. One removed by an earlier handler is still called
    // this time, as the copy keeps it, so its target must still be alive.
    for (const Binding& binding : bindings) {
        if (!(binding.events & event)) continue;
        // A null target only makes sense for a handler that ignores `this`; skip it rather
        // than call a member function on nothing.
        if (!binding.target) continue;
        (binding.target->*binding.handler)(this, event);
    }
}

void UIButtonObject::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

bool UIButtonObject::isTouchInside(engine::Touch* touch) const {
    // A button scaled to nothing (a box still opening from scale 0) covers no point; its
    // transform has no inverse to map the touch with.
    const engine::AffineTransform toWorld = nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f) return false;
    engine::Vec2 point = touch->getLocation();
    // boundingBox() is in the parent's space, so the point is brought there; without a parent the
    // world point is compared as it is.
    if (getParent()) point = getParent()->convertToNodeSpace(point);
    return boundingBox().containsPoint(point);
}

bool UIButtonObject::onTouchBegan(engine::Touch* touch) {
    // Returning false leaves the touch unclaimed, so a disabled button lets it go on to other
    // delegates.
    if (!m_bEnabled || !isTouchInside(touch)) return false;
    engine::RefPtr<UIButtonObject> keepAlive(this);
    selected();
    sendActionsForControlEvents(kControlEventTouchDown);
    return true;
}

void UIButtonObject::onTouchEnded(engine::Touch* touch) {
    // The handler may remove this button or its whole screen.
    engine::RefPtr<UIButtonObject> keepAlive(this);
    // The rest look comes before the handler, so a picture the handler sets through
    // setEnabled(false, image) stays.
    unselected();
    if (isTouchInside(touch)) {
        activate();
    } else {
        sendActionsForControlEvents(kControlEventTouchCancel);
    }
}

void UIButtonObject::onTouchCancelled(engine::Touch*) {
    engine::RefPtr<UIButtonObject> keepAlive(this);
    unselected();
    sendActionsForControlEvents(kControlEventTouchCancel);
}

// The sound switch is read after the handler, so a handler can silence its own click; the
// reference held here keeps that read valid if the handler removes the button.
void UIButtonObject::activate() {
    engine::RefPtr<UIButtonObject> keepAlive(this);
    sendActionsForControlEvents(kControlEventTouchUpInside);
    if (m_bHaveMusic) engine::AudioEngine::instance().playEffect(kClickSound);
}

void UIButtonObject::focusPressBegan() {
    engine::RefPtr<UIButtonObject> keepAlive(this);
    selected();
    sendActionsForControlEvents(kControlEventTouchDown);
}

// Unlike a touch, a focus press has no position to test, so its release counts as a tap.
void UIButtonObject::focusPressEnded() {
    engine::RefPtr<UIButtonObject> keepAlive(this);
    unselected();
    activate();
}

void UIButtonObject::focusPressCancelled() {
    engine::RefPtr<UIButtonObject> keepAlive(this);
    unselected();
    sendActionsForControlEvents(kControlEventTouchCancel);
}

void UIButtonObject::inspect(engine::InspectWriter& writer) const {
    engine::Layer::inspect(writer);
    writer.field("buttonId", m_nButtonId);
}
