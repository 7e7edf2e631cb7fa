#pragma once
// Base fixture for tests that put game nodes on stage: each test starts with an empty profile
// store, a reset director and the application's screen graph, reads the built asset tree, and
// leaves the previous asset root in place afterwards.

#include <gtest/gtest.h>

#include <string>

#include "app/AppScreenGraph.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace gametest {

class GameStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::instance().reset();
        m_previousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
        engine::Director::getInstance()->reset();
        // The screens move on through the application's graph, as in the game.
        AppScreenGraph::install();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::instance().setAssetRoot(m_previousRoot);
        engine::KeyValueStore::instance().reset();
    }

    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->runFrame(nullptr);
    }

    // A plain running scene to put nodes on stage.
    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

private:
    std::string m_previousRoot;
};

}  // namespace gametest
