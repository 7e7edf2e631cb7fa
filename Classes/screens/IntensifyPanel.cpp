/*
 * Draws the panel of one item in a buy or an upgrade form and carries out the upgrade. initCell()
 * only stores the item id and the view; onEnter() adds the background and a content node, then
 * fills that node through refreshBuyInfo() or refreshIntensifyInfo(). Both begin with beginView(),
 * which empties the content and stops the timers, and end with addGoldLabel(), which starts the
 * gold timer again. After an upgrade the same refresh redraws the panel at its new level.
 */
#include "screens/IntensifyPanel.h"

#include <algorithm>

#include "base/StringUtils.h"
#include "data/GameDataManager.h"
#include "data/QualityColor.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/GameLayer.h"

namespace {
const char* const kFont = "Helvetica";
const char* const kCurrentBox = "ui/new_changku_box4.png";
const float kBoxY = 210;
const float kBoxX = 92;
}  // namespace

bool IntensifyPanel::initCell(int id, int showType) {
    if (!engine::Node::init()) return false;
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(kSize, kSize));
    m_nItemId = id;
    m_nShowType = showType;
    return true;
}

int IntensifyPanel::valueAtLevel(const std::vector<int>& values, int level) {
    // Level n is stored at index n - 1, so level 1 reads values[0]. A level below 1 or past the
    // end of the list gives 0 instead of reading outside the vector.
    if (level < 1 || level > static_cast<int>(values.size())) return 0;
    return values[static_cast<size_t>(level - 1)];
}

// A stored level of 0 is shown as 1, so the picture names and the price lookup have a level to
// work with. onIntensifyButtonEvent() raises 0 to 1 in the same way, which keeps the shown price
// and the charged price equal.
int IntensifyPanel::shownLevel() const {
    return std::clamp(GameDataManager::shareInstance()->getIntensifyValueFromEquipId(m_nItemId), 1,
                      kMaxLevel);
}

void IntensifyPanel::onEnter() {
    engine::Node::onEnter();
    if (engine::Sprite* background = engine::Sprite::create("ui/new_boxbg.png")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background, 0, kBackgroundTag);
    }
    engine::Node* content = engine::Node::create();
    content->setContentSize(getContentSize());
    content->setAnchorPoint(engine::Vec2(0, 0));
    content->setPosition(0, 0);
    // Kept apart from the background so that a refresh can wipe the content and leave the
    // background in place.
    addChild(content, 1, kContentTag);

    // Has to come after the content node is added, because both refreshes draw into it and give up
    // without it.
    if (m_nShowType == kBuyView)
        refreshBuyInfo();
    else
        refreshIntensifyInfo();
}

void IntensifyPanel::onExit() {
    engine::Node::onExit();
    // onEnter() builds all children anew, so leaving them here would stack a second set on the
    // next entry.
    removeAllChildrenWithCleanup(true);
    unscheduleAllSelectors();
    // The label went with the children, so the pointer must not outlive them.
    m_pGoldLabel = nullptr;
}

// Returns the new label so the caller can colour it, or null if it could not be made; callers that
// use the result check it first.
engine::Label* IntensifyPanel::addLabel(engine::Node* parent, const std::string& text, float size,
                                        const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Label* label = engine::Label::create(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::Node* IntensifyPanel::beginView() {
    engine::Node* content = getContentNode();
    if (!content) return nullptr;
    // Stops every timer of this node, not just the gold one. It keeps repeated refreshes from
    // adding up timers, and a timer started elsewhere on the panel has to be started again after a
    // refresh.
    unscheduleAllSelectors();
    content->removeAllChildrenWithCleanup(true);
    // Cleared together with the label it pointed to; refreshGold() does nothing while it is null.
    m_pGoldLabel = nullptr;
    if (engine::Sprite* caption = engine::Sprite::create("ui/new_title_txt07.png")) {
        caption->setAnchorPoint(engine::Vec2(0, 1));
        caption->setPosition(10, getContentSize().height - 10);
        content->addChild(caption);
    }
    return content;
}

std::string IntensifyPanel::goldText() {
    return engine::StringUtils::format("剩余金币：%d金币", GameDataManager::shareInstance()->getUserGold());
}

void IntensifyPanel::addGoldLabel(engine::Node* content) {
    m_pGoldLabel = addLabel(content, goldText(), 19.8f, engine::Vec2(0, 0), engine::Vec2(30, 15));
    // The gold is polled, so an amount changed elsewhere shows up here without the panel being
    // told.
    schedule(schedule_selector(IntensifyPanel::refreshGold), kRefreshInterval);
}

void IntensifyPanel::refreshGold(float) {
    if (!m_pGoldLabel) return;
    m_pGoldLabel->setString(goldText());
}

void IntensifyPanel::refreshIntensifyInfo() {
    engine::Node* content = beginView();
    if (!content) return;
    // The level picks both the boxes and the cost. The cost of leaving a level is stored under
    // that level, so at level 3 the label shows the third price, the one the button will charge.
    const int level = shownLevel();
    const EquipInfo record = GameDataManager::shareInstance()->getEquipInfoById(m_nItemId);

    drawIntensifyBoxes(content, record, level);

    UIButtonObject* button =
        UIButtonObject::create("ui/new_button_shengji.png", "ui/new_button_shengji.png", this,
                               control_selector(IntensifyPanel::onIntensifyButtonEvent));
    if (button) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(185, 125);
        content->addChild(button);
    }
    addLabel(content, engine::StringUtils::format("升级费用：%d金币", valueAtLevel(record.price, level)),
             19.8f, engine::Vec2(0, 0), engine::Vec2(30, 47));
    addGoldLabel(content);
}

void IntensifyPanel::refreshBuyInfo() {
    engine::Node* content = beginView();
    if (!content) return;
    GameDataManager* profile = GameDataManager::shareInstance();
    const EquipInfo record = profile->getEquipInfoById(m_nItemId);

    if (engine::Sprite* box = engine::Sprite::create(kCurrentBox)) {
        box->setAnchorPoint(engine::Vec2(0.5f, 0));
        box->setPosition(kBoxX, kBoxY);
        content->addChild(box);
        drawTank(box, record, shownLevel());
    }
    drawItemInfo(content);

    UIButtonObject* button = UIButtonObject::create("ui/new_button_buy.png", "ui/new_button_buy.png", this,
                                                    control_selector(IntensifyPanel::onBuyButtonEvent));
    if (button) {
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(185, 125);
        content->addChild(button);
    }
    // The purchase price comes from the item record; the price list in the equipment record holds
    // the upgrade costs.
    const int price = profile->getItemInfoById(m_nItemId).price;
    addLabel(content, engine::StringUtils::format("购买价格：%d%s", price, "金币"), 19.8f, engine::Vec2(0, 0),
             engine::Vec2(30, 47));
    addGoldLabel(content);
}

void IntensifyPanel::drawTank(engine::Node* box, const EquipInfo& record, int level) {
    if (!box) return;
    const engine::Size size = box->getContentSize();
    if (m_nItemId == 0) {
        // The bomb has no equipment record; it has one fixed picture.
        if (engine::Sprite* bomb = engine::Sprite::create("item/prop_bomb.png")) {
            bomb->setPosition(size.width / 2, size.height / 2);
            box->addChild(bomb);
        }
        return;
    }
    // The level is added in two digits, so level 2 loads the image name followed by "02.png".
    engine::Sprite* picture =
        engine::Sprite::create(engine::StringUtils::format("%s%02d.png", record.image.c_str(), level));
    if (!picture) return;
    if (m_nItemId >= 1 && m_nItemId <= 3) {
        picture->setAnchorPoint(engine::Vec2(0.5f, 0));
        picture->setPosition(size.width / 2, 5);
        picture->setScale(0.8f);
        box->addChild(picture);
        const engine::Size pictureSize = picture->getContentSize();
        engine::Node* holder = engine::Node::create();
        // The size is the unscaled one, as the holder lives in the picture's own coordinates and
        // shrinks with it. The fire picture ends up behind the main one because of the z-order of
        // -1.
        holder->setPosition(pictureSize.width / 2, pictureSize.height - 20);
        picture->addChild(holder, -1);
        engine::Sprite* flash = engine::Sprite::create(
            engine::StringUtils::format("%s_fire%02d.png", record.image.c_str(), level));
        if (flash) {
            flash->setAnchorPoint(engine::Vec2(0.5f, 0));
            holder->addChild(flash);
        }
        return;
    }
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(size.width / 2, size.height / 2);
    box->addChild(picture);
}

void IntensifyPanel::drawItemInfo(engine::Node* content) {
    // Only ids 1 to 3 are looked up as tanks; for other items the buy view shows just the picture,
    // price and gold.
    if (m_nItemId >= 1 && m_nItemId <= 3) drawTankDescription(content);
}

void IntensifyPanel::drawTankDescription(engine::Node* content) {
    const TankInfo tank = GameDataManager::shareInstance()->getTankInfoById(m_nItemId);
    const engine::Color3B statColour(0, 246, 255);
    const float x = 170;
    const float y0 = content->getContentSize().height - descriptionInset();
    const engine::Vec2 topLeft(0, 1);

    if (engine::Label* name = addLabel(content, tank.name, 31.8f, topLeft, engine::Vec2(x, y0)))
        name->setColor(getQualityColor(tank.quality));
    // The lines run down from y0: strength at 40 below it, nickname at 70, then the two ratings at
    // 100 and 130.
    float y = y0 - 40;
    if (engine::Label* force = addLabel(content, engine::StringUtils::format("战斗力：%d", tank.force), 25.8f,
                                        topLeft, engine::Vec2(x, y)))
        force->setColor(statColour);
    y -= 30;
    if (engine::Label* nick = addLabel(content, "绰号：" + tank.sName, 25.8f, topLeft, engine::Vec2(x, y)))
        nick->setColor(statColour);

    const std::pair<const char*, int> ratings[2] = {{"攻击：", tank.attack}, {"防御：", tank.defense}};
    for (const auto& rating : ratings) {
        y -= 30;
        engine::Label* caption = addLabel(content, rating.first, 25.8f, topLeft, engine::Vec2(x, y));
        // Skips the stars of this row only. y has already moved, so the next rating keeps its
        // place.
        if (!caption) continue;
        caption->setColor(statColour);
        const engine::Size captionSize = caption->getContentSize();
        // A rating of 3 draws stars 5, 25 and 45 to the right of the caption; a rating of 0 draws
        // none. The caption hangs from its top edge at y, so half its height down is the middle of
        // the line.
        for (int i = 0; i < rating.second; ++i) {
            engine::Sprite* star = engine::Sprite::create("ui/icon_star.png");
            if (!star) break;
            star->setAnchorPoint(engine::Vec2(0, 0.5f));
            star->setPosition(x + captionSize.width + 5 + 20.f * static_cast<float>(i),
                              y - captionSize.height / 2);
            content->addChild(star);
        }
    }
}

void IntensifyPanel::onIntensifyButtonEvent(engine::Ref*, ControlEvent) {
    GameDataManager* profile = GameDataManager::shareInstance();
    const EquipInfo record = profile->getEquipInfoById(m_nItemId);
    if (!profile->userHaveEquip(m_nItemId)) return;
    const int level = profile->getIntensifyValueFromEquipId(m_nItemId);
    // Checked before any gold is taken, so a press at the top level costs nothing and only shows
    // the message.
    if (level >= kMaxLevel) {
        GameLayer::popMessage("已强化到最大值");
        return;
    }
    // A stored level of 0 counts as 1: the first price is charged and level 2 is saved. From level
    // 3 the third price is charged and level 4 is saved.
    const int from = std::max(level, 1);
    // The charge comes first, and a refusal ends the method before the sound is played or the
    // level is raised.
    if (!profile->changeGold(-valueAtLevel(record.price, from))) return;
    engine::AudioEngine::instance().playEffect("sound/intensify.mp3");
    profile->setIntensifyValueWithEquipId(m_nItemId, from + 1);
    // Runs after the new level is saved, since the refresh reads it back from the profile.
    // afterIntensify() follows last and so finds both the profile and the panel up to date.
    refreshIntensifyInfo();
    afterIntensify();
}

void IntensifyPanel::onBuyButtonEvent(engine::Ref*, ControlEvent) {}
