/*
 * Builds the title picture and the start button when the screen is entered, and again whenever the
 * window changes while it shows. Entering also makes sure the profile owns the two starting pieces
 * of equipment. The button then asks the screen graph for the next screen, chosen by the profile's
 * new-player flag.
 */
#include "app/GameStartLayer.h"

#include "app/AppScreenGraph.h"
#include "base/Create.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"
#include "ui/ScreenCover.h"

namespace {
const int kArmourEquipId = 4;
const int kMissileEquipId = 5;
const float kFadeSeconds = 0.5f;
}  // namespace

GameStartLayer* GameStartLayer::create() {
    return engine::autoreleaseIfInit(new GameStartLayer(), &GameStartLayer::init);
}

engine::Scene* GameStartLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameStartLayer* layer = GameStartLayer::create()) scene->addChild(layer);
    return scene;
}

bool GameStartLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

void GameStartLayer::onEnter() {
    engine::Layer::onEnter();
    buildContent();

    // Granted once: the owned list keeps duplicates, so adding on every showing would grow it by
    // two entries per launch, and the header parses it ten times a second.
    GameDataManager* profile = GameDataManager::shareInstance();
    for (int id : {kArmourEquipId, kMissileEquipId}) {
        if (!profile->userHaveEquip(id)) profile->addEquipForId(id);
    }
}

void GameStartLayer::layoutForWindow(const engine::Size& window) {
    setContentSize(window);
    // Before the screen is entered only the size is kept; onEnter builds the content from it.
    if (!isRunning()) return;
    // The old picture and button go first, or the new ones would be laid over them, placed for a
    // different window.
    removeAllChildrenWithCleanup(true);
    buildContent();
}

void GameStartLayer::buildContent() {
    const engine::Size win = getContentSize();
    if (engine::Sprite* background = engine::Sprite::create("ui/start_background.png")) {
        ScreenCover::fit(background, win);
        addChild(background, 0);
    }

    UIButtonObject* start = UIButtonObject::create("ui/playgame.png", "ui/playgame.png", this,
                                                   control_selector(GameStartLayer::startGameBtnCallBack));
    if (start) {
        start->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Above what a phone's home bar or rounded corners hide.
        start->setPosition(win.width * 0.5f, 80 + engine::Director::getInstance()->getSafeArea().bottom);
        addChild(start);
    }
}

// Only the fields that differ from a default record are set: six ordinary planes, 1 to 6, and
// plane 7 as the boss.
CopterInfo GameStartLayer::firstPlayLevel() {
    CopterInfo first;
    first.id = 1;
    first.copyId = 1;
    first.planes = {1, 2, 3, 4, 5, 6};
    first.boss = 7;
    first.scene = 1;
    return first;
}

// The flag is only read here, not cleared, so pressing start leads to the first-play level again
// for as long as the profile still counts as new.
void GameStartLayer::startGameBtnCallBack(engine::Ref*, ControlEvent) {
    if (GameDataManager::shareInstance()->getIsNew())
        AppScreenGraph::instance().showLoading(firstPlayLevel(), kFadeSeconds);
    else
        AppScreenGraph::instance().showHangar(kFadeSeconds);
}
