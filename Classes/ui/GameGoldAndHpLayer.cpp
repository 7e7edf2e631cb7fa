/*
 * Shows two numbers from GameDataManager on plates and keeps them fresh by polling. init() settles
 * only the size; the plates are built on entering the stage and dropped on leaving it, so each
 * entry starts with new labels. The label pointers are not retained here: they are good only as
 * long as the plates are children, which is why onExit() clears them.
 */
#include "ui/GameGoldAndHpLayer.h"

#include "base/Create.h"
#include "base/StringUtils.h"
#include "data/GameDataManager.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {
const float kWidth = 360;
const float kHeight = 63;
const char* const kPlateImage = "ui/default-info-bg.png";

// A plate with its icon and number label; the label is returned through `label`.
engine::Node* makePlate(const char* icon, int value, float labelInset, engine::Label*& label) {
    // Without the plate image an empty sprite still carries the icon and the number.
    engine::Node* plate = engine::Sprite::create(kPlateImage);
    if (!plate) plate = engine::Sprite::create();
    const engine::Size size = plate->getContentSize();
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        picture->setAnchorPoint(engine::Vec2(0, 0.5f));
        picture->setPosition(15, size.height / 2);
        plate->addChild(picture);
    }
    label = engine::Label::create(engine::StringUtils::format("%d", value), "Helvetica", 25.8f);
    if (label) {
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The number starts labelInset left of the plate's middle: on a plate 170 wide an inset of
        // 10 puts its left edge at 75.
        label->setPosition(size.width / 2 - labelInset, size.height / 2);
        plate->addChild(label);
    }
    return plate;
}
}  // namespace

GameGoldAndHpLayer* GameGoldAndHpLayer::create() {
    return engine::autoreleaseIfInit(new GameGoldAndHpLayer(), &GameGoldAndHpLayer::init);
}

bool GameGoldAndHpLayer::init() {
    if (!engine::Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(kWidth, kHeight));
    return true;
}

void GameGoldAndHpLayer::onEnter() {
    engine::Layer::onEnter();
    GameDataManager* profile = GameDataManager::shareInstance();

    engine::Node* hpPlate = makePlate("ui/icon-hp.png", profile->getHp(), 10, m_pHpLabel);
    hpPlate->setAnchorPoint(engine::Vec2(1, 0));
    // The plate's right edge lands at 180 - 10 = 170 and the gold plate's left edge at 190, a gap
    // of 20 around the middle.
    hpPlate->setPosition(kWidth / 2 - 10, 0);
    addChild(hpPlate, 1);

    engine::Node* goldPlate = makePlate("ui/icon-gold.png", profile->getUserGold(), 20, m_pGoldLabel);
    goldPlate->setAnchorPoint(engine::Vec2(0, 0));
    goldPlate->setPosition(kWidth / 2 + 10, 0);
    addChild(goldPlate, 1);

    schedule(schedule_selector(GameGoldAndHpLayer::update), kRefreshInterval);
}

void GameGoldAndHpLayer::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    unschedule(schedule_selector(GameGoldAndHpLayer::update));
    // The labels went with their plates; cleared pointers make the getters return null until the
    // next onEnter().
    m_pGoldLabel = nullptr;
    m_pHpLabel = nullptr;
}

void GameGoldAndHpLayer::update(float) {
    GameDataManager* profile = GameDataManager::shareInstance();
    // Comes before getHp() below, so the label shows the recomputed value and not the one from the
    // last refresh.
    profile->updateHp();
    if (m_pGoldLabel) m_pGoldLabel->setString(engine::StringUtils::format("%d", profile->getUserGold()));
    if (m_pHpLabel) m_pHpLabel->setString(engine::StringUtils::format("%d", profile->getHp()));
}
