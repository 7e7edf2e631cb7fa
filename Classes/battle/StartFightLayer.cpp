#include "battle/StartFightLayer.h"

#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "battle/GameFightLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GamePictures.h"
#include "media/PicturePreloader.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "store/AssetArrival.h"
#include "ui/ScreenGraph.h"

namespace {
const char* const kLoadingPack = "effect/Loading.xml";
}  // namespace

engine::Scene* StartFightLayer::scene(const CopterInfo& copter) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (StartFightLayer* layer = create(copter)) scene->addChild(layer);
    return scene;
}

StartFightLayer* StartFightLayer::create(const CopterInfo& copter) {
    return engine::autoreleaseIfInit(new StartFightLayer(), &StartFightLayer::initLayer, copter);
}

bool StartFightLayer::initLayer(const CopterInfo& copter) {
    if (!GameLayer::init()) return false;
    m_copterInfo = copter;
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

void StartFightLayer::onEnter() {
    GameAnimatePacks::loadPack(kLoadingPack);
    GameLayer::onEnter();
    // In the page the battle's files may still be on their way: the animation runs until they
    // are in, and the loading starts from there.
    if (engine::AssetArrival::allArrived())
        beginLoading();
    else
        schedule(schedule_selector(StartFightLayer::waitForFiles));
}

void StartFightLayer::waitForFiles(float) {
    if (!engine::AssetArrival::allArrived()) return;
    unschedule(schedule_selector(StartFightLayer::waitForFiles));
    beginLoading();
}

void StartFightLayer::beginLoading() {
    scheduleOnce(schedule_selector(StartFightLayer::loadingFightResource), kLoadDelay);
    // The battle's pictures are decoded on a worker while the animation runs; the loading step
    // waits for any left, so the battle's first frames decode nothing.
    engine::PicturePreloader::instance().preload(GamePictures::battlePictures(m_copterInfo.scene));
}

void StartFightLayer::buildContent() {
    const engine::Size size = getContentSize();
    // A second darkened background over the common one; the animation rides on it and so
    // takes its scaling, in the middle of the window.
    engine::Node* holder = addDarkenedBackground();
    if (engine::Sprite* loading = GameAnimatePacks::createLoopingSprite("Loading")) {
        engine::Vec2 at(size.width * 0.5f, size.height * 0.5f);
        // A picture covering a window of another shape is offset and scaled uniformly.
        const engine::Vec2 offset = holder->getPosition();
        if (!(offset == engine::Vec2()) && holder->getScaleX() > 0)
            at = engine::Vec2((at.x - offset.x) / holder->getScaleX(),
                              (at.y - offset.y) / holder->getScaleX());
        loading->setPosition(at);
        holder->addChild(loading);
    }
}

void StartFightLayer::loadingFightResource(float) {
    m_loadedPieces = 0;
    loadNextPiece();
    schedule(schedule_selector(StartFightLayer::loadPieceStep));
    scheduleOnce(schedule_selector(StartFightLayer::startFight), kStartDelay);
}

bool StartFightLayer::loadNextPiece() {
    // The sizes of the battle's text: the HUD's counters, its dialogs and messages.
    static const float kBattleFontSizes[] = {19.8f, 25.8f};
    const std::vector<const char*>& packs = GameFightLayer::battlePacks();
    const std::size_t fonts = sizeof kBattleFontSizes / sizeof kBattleFontSizes[0];
    const std::size_t piece = m_loadedPieces++;
    if (piece < packs.size()) {
        GameAnimatePacks::loadPack(packs[piece]);
    } else if (piece < packs.size() + fonts) {
        engine::Label::prepareFont("Helvetica", kBattleFontSizes[piece - packs.size()]);
    } else {
        // Whatever the worker has not decoded yet is decoded now, so the battle decodes nothing.
        engine::PicturePreloader::instance().finish();
        return false;
    }
    return true;
}

void StartFightLayer::loadPieceStep(float) {
    if (!loadNextPiece()) unschedule(schedule_selector(StartFightLayer::loadPieceStep));
}

void StartFightLayer::startFight(float) {
    // A loading that has not got through its pieces yet ends here, before the battle.
    if (isScheduled(schedule_selector(StartFightLayer::loadPieceStep))) {
        unschedule(schedule_selector(StartFightLayer::loadPieceStep));
        while (loadNextPiece()) {
        }
    }
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showBattle(m_copterInfo, kFadeSeconds);
}

void StartFightLayer::onExit() {
    GameLayer::onExit();
    GameAnimatePacks::freePack(kLoadingPack);
}
