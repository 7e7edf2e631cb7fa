/*
 * Shows the outcome of a battle and routes the player's answer to the next screen. initDialog only
 * checks and stores the kind and the value; the visible box is built in onEnter, which picks the
 * pictures and text for the kind and hands them to drawLayer. Both buttons report to
 * onButtonEvent, where the stored kind and the button's id together decide whether the level list
 * or the hangar opens.
 */
#include "battle/FightDialog.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "battle/FightFreeze.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/ScreenGraph.h"
#include "ui/WindowFollow.h"

namespace {
constexpr float kOpenSeconds = 0.4f;
constexpr float kLeaveFadeSeconds = 1.0f;
constexpr float kTextFont = 25.8f;
}  // namespace

FightDialog* FightDialog::create(FightDialogType type, int value) {
    return engine::autoreleaseIfInit(new FightDialog(), &FightDialog::initDialog, type, value);
}

bool FightDialog::initDialog(FightDialogType type, int value) {
    // Any other value cast to the enum is refused here, so the rest of the class can treat "not a
    // win" as a defeat.
    if (type != FIGHT_DIALOG_WIN && type != FIGHT_DIALOG_LOSE) return false;
    if (!initModal()) return false;
    m_eType = type;
    m_nValue = value;
    // The shade gets an extra margin beyond the content size, so its edges stay out of sight when
    // the picture under it shakes.
    addShade(getContentSize(), kShakeMargin);
    return true;
}

std::string FightDialog::textFor(FightDialogType type, int value) {
    // The defeat has no sentence; its whole message is the title picture.
    if (type != FIGHT_DIALOG_WIN) return std::string();
    return engine::StringUtils::format("恭喜将军出色完成攻击任务，战役中获得%d金币，是否继续闯关？", value);
}

void FightDialog::onEnter() {
    engine::Layer::onEnter();
    const bool victory = m_eType == FIGHT_DIALOG_WIN;
    if (victory) engine::AudioEngine::instance().playEffect("sound/pass.wav");
    engine::Sprite* box = engine::Sprite::create("ui/pro_box.png");
    // Without the box the contents still sit on an empty node of the same place.
    engine::Node* holder = box ? static_cast<engine::Node*>(box) : engine::Node::create();
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f + 20);
    // The box starts flat and unfolds vertically: the ScaleTo below brings the height from 0 to
    // full while the width stays at 1.
    holder->setScaleY(0);
    addChild(holder, 1);
    if (engine::Sprite* girl = engine::Sprite::create("ui/girl.png")) {
        girl->setAnchorPoint(engine::Vec2(0, 0));
        girl->setPosition(10, 15);
        holder->addChild(girl);
    }
    holder->runAction(engine::ScaleTo::create(kOpenSeconds, 1.f, 1.f));
    // The string must be kept in a local, since drawLayer receives only a pointer into it.
    const std::string text = textFor(m_eType, m_nValue);
    // The defeat passes null for the text and the main button, and drawLayer leaves those parts
    // out, so only the title and the close button appear.
    drawLayer(holder, victory ? "txt_win" : "txt_dell", victory ? text.c_str() : nullptr, "ui/close.png",
              victory ? "new_button_ok" : nullptr);
}

// Each part is optional: a null name or a picture that can't be created skips that part and the
// others are still placed. Positions are in the box's own coordinates, from its bottom left
// corner, so they follow the box as it unfolds.
void FightDialog::drawLayer(engine::Node* box, const char* title, const char* text, const char* closeImage,
                            const char* buttonImage) {
    const engine::Size size = box->getContentSize();
    const engine::Vec2 titleAt(300, 245);
    if (title) {
        const std::string path = engine::StringUtils::format("ui/%s.png", title);
        if (engine::Sprite* picture = engine::Sprite::create(path)) {
            picture->setAnchorPoint(engine::Vec2(0, 0));
            picture->setPosition(titleAt);
            box->addChild(picture);
        }
    }
    if (text && *text) {
        if (engine::Label* label = engine::Label::create(text, "Helvetica", kTextFont, engine::Size(517, 133),
                                                         engine::TextAlign::Left)) {
            label->setAnchorPoint(engine::Vec2(0, 1));
            // The title's bottom left corner is at (300, 245) and the text hangs from its own top
            // left corner 10 points lower. Its 517 by 133 area therefore covers y from 235 down to
            // 102, above the main button at y 20.
            label->setPosition(titleAt - engine::Vec2(0, 10));
            box->addChild(label);
        }
    }
    if (buttonImage) {
        const std::string path = engine::StringUtils::format("ui/%s.png", buttonImage);
        if (UIButtonObject* button = UIButtonObject::create(path.c_str(), path.c_str(), this,
                                                            control_selector(FightDialog::onButtonEvent))) {
            // The two buttons share one handler, so the id is what tells them apart there.
            button->m_nButtonId = kMainButtonId;
            button->setAnchorPoint(engine::Vec2(0.5f, 0));
            button->setPosition(size.width * 0.5f, 20);
            box->addChild(button);
        }
    }
    if (closeImage) {
        if (UIButtonObject* close = UIButtonObject::create(closeImage, closeImage, this,
                                                           control_selector(FightDialog::onButtonEvent))) {
            close->m_nButtonId = kCloseButtonId;
            close->setAnchorPoint(engine::Vec2(1, 1));
            close->setPosition(size.width - 5, size.height - 5);
            box->addChild(close);
        }
    }
}

void FightDialog::onExit() {
    engine::Layer::onExit();
    // onEnter builds a new box on every entry; a box left here would end up underneath the next
    // one.
    removeAllChildrenWithCleanup(true);
}

void FightDialog::onButtonEvent(engine::Ref* sender, ControlEvent) {
    UIButtonObject* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button) return;
    const int id = button->m_nButtonId;
    // Going on after a victory reopens the level list of the copy being played, with the pass file
    // the profile gives for that copy.
    if (m_eType == FIGHT_DIALOG_WIN && id == kMainButtonId) {
        GameDataManager* profile = GameDataManager::shareInstance();
        const int copy = profile->getCurrentCopy();
        if (ScreenGraph* screens = ScreenGraph::current())
            screens->showLevelList(copy, profile->getPassXmlByCopyId(copy), kLeaveFadeSeconds);
    } else if (m_eType == FIGHT_DIALOG_WIN && id == kCloseButtonId) {
        // The director is set running before the hangar is asked for.
        engine::Director::getInstance()->resume();
        if (ScreenGraph* screens = ScreenGraph::current()) screens->showHangar(kLeaveFadeSeconds);
    } else if (m_eType == FIGHT_DIALOG_LOSE && id == kCloseButtonId) {
        // The fight is held again before leaving, so it stays still under the dialog while the
        // screen changes. There may be no live battle, hence the null check.
        if (FightFreeze* battle = FightFreeze::current()) battle->pauseAllChildrenActionAndSchedule();
        if (ScreenGraph* screens = ScreenGraph::current()) screens->showHangar(kLeaveFadeSeconds);
    }
}

void FightDialog::layoutForWindow(const engine::Size& window) {
    WindowFollow::centred(this, window);
}
