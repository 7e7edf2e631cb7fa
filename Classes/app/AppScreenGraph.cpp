/*
 * Builds the screen asked for and hands it to the director in place of the running scene, under a
 * fade when a time is given. The show methods share one path: the screen's static scene() makes
 * the scene, and replaceWith decides whether and how it goes up.
 */
#include "app/AppScreenGraph.h"

#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/TransitionFade.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GameMainScene.h"
#include "screens/GamePassSelectLayer.h"
#include "screens/GameSettingLayer.h"
#include "screens/GameShopLayer.h"

namespace {
void replaceWith(engine::Scene* scene, float fadeSeconds) {
    // A screen that could not be built gives null here; the player then stays on the screen
    // already showing.
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    // Zero or a negative time swaps the scenes directly, with no transition scene in between.
    if (fadeSeconds > 0)
        director->replaceScene(engine::TransitionFade::create(fadeSeconds, scene));
    else
        director->replaceScene(scene);
}
}  // namespace

AppScreenGraph& AppScreenGraph::instance() {
    static AppScreenGraph graph;
    return graph;
}

void AppScreenGraph::install() {
    // The pointer handed over stays valid until the program ends, because the instance is a
    // function-local static.
    ScreenGraph::install(&instance());
}

void AppScreenGraph::showHangar(float fadeSeconds) {
    replaceWith(GameMainScene::scene(), fadeSeconds);
}

void AppScreenGraph::showShop(float fadeSeconds) {
    replaceWith(GameShopLayer::scene(), fadeSeconds);
}

void AppScreenGraph::showSettings(float fadeSeconds) {
    replaceWith(GameSettingLayer::scene(), fadeSeconds);
}

void AppScreenGraph::showCampaignList(float fadeSeconds) {
    replaceWith(GameCopySelectLayer::scene(), fadeSeconds);
}

void AppScreenGraph::showLevelList(int copyId, const std::string& copterFile, float fadeSeconds) {
    replaceWith(GamePassSelectLayer::scene(copyId, copterFile.c_str()), fadeSeconds);
}

void AppScreenGraph::showLoading(const CopterInfo& level, float fadeSeconds) {
    replaceWith(StartFightLayer::scene(level), fadeSeconds);
}

void AppScreenGraph::showBattle(const CopterInfo& level, float fadeSeconds) {
    replaceWith(GameFightLayer::scene(level), fadeSeconds);
}
