/*
 * Connects a window-sized node to touches, the back key and control actions for as long as it is
 * on stage. Each input has an enabled flag, which is what the caller asked for, and a registered
 * flag, which says whether the layer has been added as a delegate. The setters act at once while
 * the node is running; otherwise they only store the wish, and onEnter() carries it out. onExit()
 * and the destructor undo whatever is registered.
 */
#include "scene/Layer.h"

#include "base/Create.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"

namespace engine {

namespace {
TouchDispatcher* dispatcher() {
    return Director::getInstance()->getTouchDispatcher();
}
}  // namespace

Layer* Layer::create() {
    return autoreleaseIfInit(new Layer(), &Layer::init);
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The registered flags turn these calls into no-ops when onExit() has already removed the layer,
// so a dispatcher is asked only for what is still held.
Layer::~Layer() {
    unregisterTouch();
    unregisterKeypad();
    unregisterControls();
}

void Layer::setControlsEnabled(bool enabled) {
    if (m_controlsEnabled == enabled) return;
    m_controlsEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::getInstance()->getControls()->addDelegate(this);
        m_controlsRegistered = true;
    } else {
        unregisterControls();
    }
}

void Layer::unregisterControls() {
    if (!m_controlsRegistered) return;
    m_controlsRegistered = false;
    Director::getInstance()->getControls()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    if (m_touchRegistered) registerWithTouchDispatcher();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (m_swallowsTouches == swallows) return;
    m_swallowsTouches = swallows;
    if (m_touchRegistered) registerWithTouchDispatcher();
}

// An override may choose another priority or swallowing, but should add this layer to the same
// dispatcher, because that is where unregisterTouch() removes it. The setters and onEnter() set
// m_touchRegistered themselves, so an override need not.
void Layer::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterTouch() {
    if (!m_touchRegistered) return;
    m_touchRegistered = false;
    dispatcher()->removeDelegate(this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        dispatcher()->addKeypadDelegate(this);
        m_keypadRegistered = true;
    } else {
        unregisterKeypad();
    }
}

void Layer::unregisterKeypad() {
    if (!m_keypadRegistered) return;
    m_keypadRegistered = false;
    dispatcher()->removeKeypadDelegate(this);
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}

void Layer::onEnter() {
    // Registered before the children enter, so a child registered at the same priority is newer
    // and is asked first (a dialog's buttons ahead of its catch-all).
    if (m_touchEnabled && !m_touchRegistered) {
        registerWithTouchDispatcher();
        m_touchRegistered = true;
    }
    if (m_keypadEnabled && !m_keypadRegistered) {
        dispatcher()->addKeypadDelegate(this);
        m_keypadRegistered = true;
    }
    if (m_controlsEnabled && !m_controlsRegistered) {
        Director::getInstance()->getControls()->addDelegate(this);
        m_controlsRegistered = true;
    }
    Node::onEnter();
}

// Only the registered flags are cleared here. The enabled flags stay, so a layer that enters the
// stage again gets the same inputs back.
void Layer::onExit() {
    unregisterTouch();
    unregisterKeypad();
    unregisterControls();
    Node::onExit();
}

}  // namespace engine
