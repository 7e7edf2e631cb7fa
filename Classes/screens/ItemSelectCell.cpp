/*
 * Fills in the shop's variant of the shared panel: the level boxes, the item text and the
 * purchase. It draws into the content node handed to it and reaches the shop through
 * GameShopLayer::shareInstance(), which is tested for null at each use. After an upgrade it has
 * the grid redrawn; after a buy attempt it has its own area redrawn, which replaces this panel.
 */
#include "screens/ItemSelectCell.h"

#include "base/Create.h"
#include "base/StringUtils.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "screens/GameShopLayer.h"

namespace {
const engine::Color3B kValueColour(23, 180, 255);

// Tanks 1 to 3 do not get this far, since drawItemInfo hands them to drawTankDescription.
const char* descriptionFor(int id) {
    switch (id) {
        case 0:
            return "绝杀式武器，遇到危险时只要一颗就够了。";
        case 4:
            return "防御单位，让您的坦克拥有铜墙铁壁。";
        case 5:
            return "自动追踪目标进行攻击力。";
        default:
            return "";
    }
}
}  // namespace

ItemSelectCell* ItemSelectCell::create(int id, int showType) {
    return engine::autoreleaseIfInit(new ItemSelectCell(), &ItemSelectCell::initCell, id, showType);
}

void ItemSelectCell::drawIntensifyBoxes(engine::Node* content, const EquipInfo& record, int level) {
    for (int i = 0; i < kMaxLevel; ++i) {
        // The box centres lie at x = 92, 282 and 472, with their bottom edges at 210.
        const engine::Vec2 at(92 + 190.f * static_cast<float>(i), 210);
        // Levels count from 1 and i from 0, so level 2 highlights the box with i = 1.
        const char* image = i == level - 1 ? "ui/new_changku_box4.png" : "ui/new_changku_box3.png";
        if (engine::Sprite* box = engine::Sprite::create(image)) {
            box->setAnchorPoint(engine::Vec2(0.5f, 0));
            box->setPosition(at);
            content->addChild(box);
            drawTank(box, record, i + 1);
            const engine::Size size = box->getContentSize();
            if (i < kMaxLevel - 1) {
                if (engine::Sprite* arrow = engine::Sprite::create("ui/qianghua_arrow.png")) {
                    arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
                    // The box is centred on its x, so half its width leads to its right edge,
                    // where the arrow begins. Z-order 1 keeps the arrow above the next box, which
                    // is added later.
                    arrow->setPosition(at + engine::Vec2(size.width / 2, size.height / 2));
                    content->addChild(arrow, 1);
                }
            }
        }
        // Outside the box test, so the value is still written when the box image cannot be loaded.
        const std::string text = engine::StringUtils::format("%s%d", record.attributeName.c_str(),
                                                             valueAtLevel(record.attributeValue, i + 1));
        if (engine::Label* label =
                addLabel(content, text, 19.8f, engine::Vec2(0.5f, 1), at - engine::Vec2(0, 5)))
            label->setColor(kValueColour);
    }
}

void ItemSelectCell::afterIntensify() {
    // The grid's pictures carry the level in their file names, so they have to be loaded again to
    // show the new one.
    if (GameShopLayer* shop = GameShopLayer::shareInstance()) shop->drawLeftPanel();
}

void ItemSelectCell::drawItemInfo(engine::Node* content) {
    if (m_nItemId >= 1 && m_nItemId <= 3) {
        drawTankDescription(content);
        return;
    }
    const ItemInfo item = GameDataManager::shareInstance()->getItemInfoById(m_nItemId);
    const float x = 170;
    // The three text blocks hang from their top edges, 40 points apart: with a content height of
    // 377 they start at 347, 307 and 267.
    const float y0 = content->getContentSize().height - descriptionInset();
    const engine::Vec2 topLeft(0, 1);
    if (engine::Label* name = addLabel(content, item.name, 31.8f, topLeft, engine::Vec2(x, y0)))
        name->setColor(engine::Color3B(0, 255, 0));
    const std::string attribute =
        engine::StringUtils::format("%s%s", item.attributeName.c_str(), item.attributeValue.c_str());
    if (engine::Label* line = addLabel(content, attribute, 25.8f, topLeft, engine::Vec2(x, y0 - 40)))
        line->setColor(kValueColour);
    // As tall as its lines: the face's line spacing puts a third line (the bomb's closing
    // "。") below 100 points, where a fixed box cut it off.
    engine::Label* text = engine::Label::create(descriptionFor(m_nItemId), "Helvetica", 25.8f,
                                                engine::Size(kDescriptionWidth, 0), engine::TextAlign::Left);
    if (text) {
        text->setAnchorPoint(topLeft);
        text->setPosition(x, y0 - 80);
        text->setColor(engine::Color3B(255, 255, 0));
        content->addChild(text);
    }
}

void ItemSelectCell::onBuyButtonEvent(engine::Ref*, ControlEvent) {
    GameDataManager* profile = GameDataManager::shareInstance();
    const ItemInfo item = profile->getItemInfoById(m_nItemId);
    // The price is passed as a negative change, so 200 becomes -200. The sound and the goods
    // depend on a true result; a false one leads straight to the redraw.
    if (profile->changeGold(-item.price)) {
        engine::AudioEngine::instance().playEffect("sound/intensify.mp3");
        // Bombs are counted, while other items are recorded as owned by their id.
        if (m_nItemId == 0)
            profile->changeBoombNum(1);
        else
            profile->addEquipForId(m_nItemId);
    }
    // Last: redrawing the panel area removes this panel.
    const int id = m_nItemId;
    if (GameShopLayer* shop = GameShopLayer::shareInstance()) shop->drawRightPanel(id);
}
