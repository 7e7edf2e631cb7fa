#include "battle/StartFightLayer.h"

#include "animate/GameAnimatePacks.h"
#include "base/Create.h"
#include "battle/GameFightLayer.h"
#include "core/Director.h"
#include "data/GamePictures.h"
#include "media/PicturePreloader.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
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
    for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    engine::PicturePreloader::instance().finish();
    scheduleOnce(schedule_selector(StartFightLayer::startFight), kStartDelay);
}

void StartFightLayer::startFight(float) {
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showBattle(m_copterInfo, kFadeSeconds);
}

void StartFightLayer::onExit() {
    GameLayer::onExit();
    GameAnimatePacks::freePack(kLoadingPack);
}
