/*
 * Holds the pause menu over a fight and offers two ways out: resume or leave for the hangar. The
 * box and its buttons are built in onEnter and dropped in onExit. A tap on a button arrives in
 * onButtonEvent, while the pause control is passed on to the resume button, so that the layer
 * needs no resume logic of its own for keys and pads.
 */
#include "battle/FightPauseLayer.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "battle/FightFreeze.h"
#include "core/Director.h"
#include "scene/Sprite.h"
#include "ui/ScreenGraph.h"
#include "ui/WindowFollow.h"

namespace {
constexpr float kOpenSeconds = 0.2f;
constexpr float kLeaveFadeSeconds = 0.5f;
}  // namespace

FightPauseLayer* FightPauseLayer::create() {
    return engine::autoreleaseIfInit(new FightPauseLayer(), &FightPauseLayer::init);
}

bool FightPauseLayer::init() {
    if (!initModal()) return false;
    addShade(getContentSize());
    // Asks for the control actions that onControlAction handles.
    setControlsEnabled(true);
    return true;
}

void FightPauseLayer::onEnter() {
    engine::Layer::onEnter();
    engine::Sprite* box = engine::Sprite::create("ui/pause_box.png");
    // Without the box the buttons still sit on an empty node of the same place.
    engine::Node* holder = box ? static_cast<engine::Node*>(box) : engine::Node::create();
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    // The box opens sideways, from no width to full width in 0.2 s, with its height at 1
    // throughout.
    holder->setScaleX(0);
    addChild(holder, 1);
    const engine::Size boxSize = holder->getContentSize();
    // The title sits 10 points right of the box's middle; the buttons take the 10 off again and
    // are centred.
    const float titleX = boxSize.width * 0.5f + 10;
    if (engine::Sprite* title = engine::Sprite::create("ui/txt_pause.png")) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1));
        title->setPosition(titleX, boxSize.height - 40);
        holder->addChild(title);
    }
    // Picture number, height above the box's bottom edge and id of each button. The number is
    // padded to two digits, so 5 becomes ui/button_05.png.
    const struct {
        int image;
        float y;
        int id;
    } buttons[] = {{5, 200, kResumeButtonId}, {2, 120, kMainMenuButtonId}};
    for (const auto& entry : buttons) {
        const std::string image = engine::StringUtils::format("ui/button_%02d.png", entry.image);
        UIButtonObject* button = UIButtonObject::create(image.c_str(), image.c_str(), this,
                                                        control_selector(FightPauseLayer::onButtonEvent));
        if (!button) continue;
        button->m_nButtonId = entry.id;
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(titleX - 10, entry.y);
        holder->addChild(button);
        // Kept for onControlAction only. The pointer stays null if the button couldn't be created.
        if (entry.id == kResumeButtonId) m_pResumeButton = button;
    }
    holder->runAction(engine::ScaleTo::create(kOpenSeconds, 1.f, 1.f));
}

void FightPauseLayer::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // The button has just been removed with the other children, so the pointer must not outlive
    // it.
    m_pResumeButton = nullptr;
}

// Both the press and the release of the pause control are consumed, so neither half goes on to
// another handler; only the press acts. Other controls are left alone.
bool FightPauseLayer::onControlAction(engine::ControlAction action, bool pressed) {
    if (action != engine::ControlAction::Pause) return false;
    if (pressed && m_pResumeButton) m_pResumeButton->activate();
    return true;
}

void FightPauseLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    UIButtonObject* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button) return;
    engine::Director* director = engine::Director::getInstance();
    // The exit prompt may have paused the director underneath.
    director->resume();
    // Null when no battle is live; both buttons then still do the rest of their work.
    FightFreeze* battle = FightFreeze::current();
    if (button->m_nButtonId == kResumeButtonId) {
        if (battle) battle->resumeAllChildrenActionAndSchedule();
        // The fight is let go first, since removing the layer can release it and nothing of it may
        // be used afterwards.
        removeFromParentAndCleanup(true);
    } else if (button->m_nButtonId == kMainMenuButtonId) {
        // Leaving keeps the fight held, so it doesn't run on while the hangar fades in.
        if (battle) battle->pauseAllChildrenActionAndSchedule();
        if (ScreenGraph* screens = ScreenGraph::current()) screens->showHangar(kLeaveFadeSeconds);
    }
}

void FightPauseLayer::layoutForWindow(const engine::Size& window) {
    WindowFollow::centred(this, window);
}
