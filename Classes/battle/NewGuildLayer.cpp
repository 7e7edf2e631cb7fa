/*
 * Shows a page of pictures and one button over a frozen battle, and lets the battle run again when
 * the button is used. init makes the lasting shade, while onEnter builds the rest through
 * buildContent and onExit takes it down, so an entrance starts from fresh nodes. A window change
 * on the stage repeats that teardown and build at the new size. The hint line is refreshed by
 * buildContent and by key or pad presses, and is found again by its tag.
 */
#include "battle/NewGuildLayer.h"

#include "base/Create.h"
#include "base/RefPtr.h"
#include "battle/FightFreeze.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

// A picture of the guide; a missing image leaves it out rather than the whole guide.
void addPicture(engine::Node* parent, const char* image, const engine::Vec2& anchor, const engine::Vec2& at) {
    engine::Sprite* picture = engine::Sprite::create(image);
    if (!picture) return;
    picture->setAnchorPoint(anchor);
    picture->setPosition(at);
    parent->addChild(picture);
}

const char* const kKeyHints = "← → 或 A D 移动　空格或 B 炸弹　P 暂停　回车 我知道了";
const char* const kPadHints = "摇杆或十字键移动　B 或 X 炸弹　Start 暂停　A 我知道了";

}  // namespace

NewGuildLayer* NewGuildLayer::create() {
    return engine::autoreleaseIfInit(new NewGuildLayer(), &NewGuildLayer::init);
}

bool NewGuildLayer::init() {
    if (!initModal()) return false;
    addShade(getContentSize(), kShakeMargin, kShadeTag);
    setControlsEnabled(true);
    return true;
}

const char* NewGuildLayer::controlHints() {
    const engine::ControlInput* controls = engine::Director::getInstance()->getControls();
    if (!controls->wasUsed()) return nullptr;
    return controls->lastWasPad() ? kPadHints : kKeyHints;
}

void NewGuildLayer::showControlHints() {
    const char* hints = controlHints();
    engine::Label* shown = dynamic_cast<engine::Label*>(getChildByTag(kHintsTag));
    // Nothing changes while the right line is already up; a switch from keys to pad gives
    // different text, so the old label is replaced.
    if (!hints || (shown && shown->getString() == hints)) return;
    if (shown) removeChild(shown, true);
    engine::Label* label = engine::Label::create(hints, "Helvetica", kHintsFontSize);
    if (!label) return;
    // Between the first picture and the button, where a keyboard player reads first.
    const engine::Size win = getContentSize();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The first picture stands on the middle line and the button's top edge hangs 50 below it, so
    // 25 below is the centre of the gap.
    label->setPosition(win.width * 0.5f, win.height * 0.5f - 25);
    label->setColor(engine::Color3B(255, 230, 120));
    addChild(label, 1, kHintsTag);
}

bool NewGuildLayer::onControlAction(engine::ControlAction, bool pressed) {
    // The first key or pad input shows how they play; the action itself goes on to the focus.
    if (pressed) showControlHints();
    return false;
}

void NewGuildLayer::onEnter() {
    engine::Layer::onEnter();
    buildContent();
}

void NewGuildLayer::layoutForWindow(const engine::Size& window) {
    setContentSize(window);
    if (engine::Node* shade = getChildByTag(kShadeTag))
        shade->setContentSize(
            engine::Size(window.width + 2 * kShakeMargin, window.height + 2 * kShakeMargin));
    // Off the stage only the sizes are updated; onEnter builds the content for them later.
    if (!isRunning()) return;
    // The hint label goes too, so showControlHints, called last in buildContent, places a new one
    // for the new size.
    removeContent();
    buildContent();
}

void NewGuildLayer::buildContent() {
    const engine::Size win = getContentSize();
    UIButtonObject* button = UIButtonObject::create("ui/new_yindao_button.png", "ui/new_yindao_button.png",
                                                    this, control_selector(NewGuildLayer::onButtonEvent));
    if (button) {
        button->setAnchorPoint(engine::Vec2(0.5f, 1));
        button->setPosition(win.width * 0.5f, win.height * 0.5f - 50);
        addChild(button);
    }
    addPicture(this, "ui/new_yindao01.png", engine::Vec2(0.5f, 0),
               engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    addPicture(this, "ui/new_yindao02.png", engine::Vec2(0, 0), engine::Vec2(10, 100));
    addPicture(this, "ui/new_yindao03.png", engine::Vec2(1, 0), engine::Vec2(win.width - 60, 40));
    showControlHints();
}

void NewGuildLayer::onExit() {
    engine::Layer::onExit();
    removeContent();
}

void NewGuildLayer::removeContent() {
    // What onEnter built goes; the shade stays for a later entrance.
    const std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    // The loop runs over a copy because removeChild alters the live child list; the RefPtrs keep
    // the nodes alive meanwhile.
    for (const engine::RefPtr<engine::Node>& child : children) {
        if (child->getTag() != kShadeTag) removeChild(child.get(), true);
    }
}

void NewGuildLayer::onButtonEvent(engine::Ref*, ControlEvent) {
    // The fight is resumed first: removal may release the last reference to this layer, so nothing
    // should touch it afterwards. With no current battle the guide just closes.
    if (FightFreeze* battle = FightFreeze::current()) battle->resumeAllChildrenActionAndSchedule();
    removeFromParentAndCleanup(true);
}
