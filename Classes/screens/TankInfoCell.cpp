/*
 * Supplies the hangar's variant of the shared panel, with two boxes: the tank at its current level
 * and at the next one. The level comes in as a parameter, while the picture and the values come
 * from the record. After an upgrade it asks the hangar, if there is one, to refresh the card of
 * the same tank.
 */
#include "screens/TankInfoCell.h"

#include "base/Create.h"
#include "base/StringUtils.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "screens/GameMainScene.h"

namespace {
const engine::Color3B kValueColour(23, 180, 255);
}

TankInfoCell* TankInfoCell::create(int id, int showType) {
    return engine::autoreleaseIfInit(new TankInfoCell(), &TankInfoCell::initCell, id, showType);
}

void TankInfoCell::afterIntensify() {
    if (GameMainScene* hangar = GameMainScene::shareInstance()) hangar->refreshTankCard(m_nItemId);
}

void TankInfoCell::drawIntensifyBoxes(engine::Node* content, const EquipInfo& record, int level) {
    const engine::Vec2 current(92, 210);
    // The second box is centred at x = 302, level with the first.
    const engine::Vec2 next = current + engine::Vec2(210, 0);
    const engine::Vec2 labelAnchor(0.5f, 1);

    if (engine::Sprite* box = engine::Sprite::create("ui/new_changku_box4.png")) {
        box->setAnchorPoint(engine::Vec2(0.5f, 0));
        box->setPosition(current);
        content->addChild(box);
        drawTank(box, record, level);
        const engine::Size size = box->getContentSize();
        if (engine::Sprite* arrow = engine::Sprite::create("ui/qianghua_arrow.png")) {
            arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Starts 10 points beyond the right edge of the box, halfway up its height.
            arrow->setPosition(current + engine::Vec2(size.width / 2 + 10, size.height / 2));
            content->addChild(arrow);
        }
    }
    const std::string now = engine::StringUtils::format("%s%d", record.attributeName.c_str(),
                                                        valueAtLevel(record.attributeValue, level));
    if (engine::Label* label = addLabel(content, now, 19.8f, labelAnchor, current - engine::Vec2(0, 5)))
        label->setColor(kValueColour);

    // Stays in place at the top level, where there is no next value to show.
    std::string later = "???";
    if (engine::Sprite* box = engine::Sprite::create("ui/new_changku_box3.png")) {
        box->setAnchorPoint(engine::Vec2(0.5f, 0));
        box->setPosition(next);
        content->addChild(box);
        // At level 3 the padlock takes the place of a picture, which also keeps drawTank from
        // being asked for level 4.
        if (level >= kMaxLevel) {
            if (engine::Sprite* lock = engine::Sprite::create("ui/guanka-clock02.png")) {
                lock->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
                box->addChild(lock);
            }
        } else {
            drawTank(box, record, level + 1);
        }
    }
    // Kept apart from the box, so the text is right even if the box image fails to load: level 2
    // shows the value for level 3, and level 3 keeps the question marks.
    if (level < kMaxLevel)
        later = engine::StringUtils::format("%s%d", record.attributeName.c_str(),
                                            valueAtLevel(record.attributeValue, level + 1));
    if (engine::Label* label = addLabel(content, later, 19.8f, labelAnchor, next - engine::Vec2(0, 5)))
        label->setColor(kValueColour);
}
