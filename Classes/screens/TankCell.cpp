/*
 * Draws one tank card from the profile's current data. Creation only fixes the id and the size;
 * buildContent adds the children on entering the stage, and both onExit and refresh clear them, so
 * each build starts from an empty card. Opacity is handed down by hand through the tags.
 */
#include "screens/TankCell.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "data/GameDataManager.h"

namespace {
const float kWidth = 358;
const float kHeight = 290;
}  // namespace

TankCell* TankCell::create(int tankId) {
    return engine::autoreleaseIfInit(new TankCell(), &TankCell::initCell, tankId);
}

bool TankCell::initCell(int tankId) {
    if (!engine::Sprite::init()) return false;
    m_nTankId = tankId;
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(kWidth, kHeight));
    return true;
}

void TankCell::onEnter() {
    engine::Sprite::onEnter();
    buildContent();
}

void TankCell::refresh() {
    // Off the stage there is nothing to rebuild, as the next onEnter reads the profile anyway.
    if (!isRunning()) return;
    removeAllChildrenWithCleanup(true);
    buildContent();
}

// Expects a card without children; a second call without clearing would stack another background
// and picture.
void TankCell::buildContent() {
    if (engine::Sprite* background = engine::Sprite::create("ui/new_tankebg.png")) {
        background->setAnchorPoint(engine::Vec2(0, 0));
        background->setPosition(0, 0);
        addChild(background, 0, kBackgroundTag);
    }

    GameDataManager* profile = GameDataManager::shareInstance();
    const TankInfo tank = profile->getTankInfoById(m_nTankId);
    const int level = profile->getIntensifyValueFromEquipId(m_nTankId);
    engine::Sprite* picture =
        engine::Sprite::create(engine::StringUtils::format("tank/%s%02d.png", tank.image.c_str(), level));
    if (picture) {
        picture->setAnchorPoint(engine::Vec2(0.5f, 0));
        picture->setPosition(kWidth / 2, 40);
        picture->setScale(1.5f);
        addChild(picture, 0, kPictureTag);
        // The flash is positioned in the picture's own coordinates and scales with it, so its
        // 20-point overlap shows as 30 on the card.
        const engine::Size size = picture->getContentSize();
        engine::Sprite* flash = engine::Sprite::create(
            engine::StringUtils::format("tank/%s_fire%02d.png", tank.image.c_str(), level));
        if (flash) {
            flash->setAnchorPoint(engine::Vec2(0.5f, 0));
            flash->setPosition(size.width / 2, size.height - 20);
            picture->addChild(flash, -1);
        }
        // Ten points up and ten down in 2 s each make a 4 s cycle that ends where it began, so the
        // picture does not drift. The flash moves along as its child.
        picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(0, 10)),
                                     engine::MoveBy::create(2.f, engine::Vec2(0, -10)), nullptr)));
    }
    // The rebuilt parts take the card's current opacity, so a faded card never flashes opaque.
    setOpacity(getOpacity());
}

void TankCell::onExit() {
    engine::Sprite::onExit();
    removeAllChildrenWithCleanup(true);
}

// May run before the content exists, hence the null tests. The flash is a child of the picture,
// not of the card, so it needs the extra loop.
void TankCell::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    if (engine::Node* background = getChildByTag(kBackgroundTag)) background->setOpacity(opacity);
    engine::Node* picture = getChildByTag(kPictureTag);
    if (!picture) return;
    picture->setOpacity(opacity);
    for (engine::Node* child : picture->getChildren())
        if (dynamic_cast<engine::Sprite*>(child)) child->setOpacity(opacity);
}
