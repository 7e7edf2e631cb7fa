#pragma once
// Test helpers for the UI kit and the screen shell: a clean director, profile and recording
// audio over the built asset tree, frame stepping, a running scene to put nodes on, and taps
// in design points.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::instance().reset();
        m_previousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
        engine::Director::getInstance()->resetForTests();
        auto audio = std::make_unique<engine::RecordingAudio>();
        m_audio = audio.get();
        engine::AudioEngine::instance().setBackend(std::move(audio));
        engine::AudioEngine::instance().setBackgroundMusicVolume(1.f);
        engine::AudioEngine::instance().setEffectsVolume(1.f);
        m_audio->clear();
    }
    void TearDown() override {
        engine::Director::getInstance()->resetForTests();
        engine::AudioEngine::instance().setBackend(nullptr);
        engine::FileUtils::instance().setAssetRoot(m_previousRoot);
        engine::KeyValueStore::instance().reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void runFrames(int count) {
        for (int i = 0; i < count; ++i) director()->runFrame(nullptr);
    }

    // A plain scene on stage to add nodes to.
    engine::Scene* runEmptyScene() {
        engine::Scene* scene = engine::Scene::create();
        director()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

    static void press(const engine::Vec2& at) { touches()->touchBegan(1, at); }
    static void move(const engine::Vec2& to) { touches()->touchMoved(1, to); }
    static void release(const engine::Vec2& at) { touches()->touchEnded(1, at); }
    static void tap(const engine::Vec2& at) {
        press(at);
        runFrames(1);
        release(at);
    }

    // The centre of a node's box, in window points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    int effectsPlayed(const std::string& path) const {
        int count = 0;
        for (const engine::AudioCall& call : m_audio->callsNamed("playEffect"))
            count += call.path == path ? 1 : 0;
        return count;
    }

    engine::RecordingAudio* m_audio = nullptr;

private:
    std::string m_previousRoot;
};

}  // namespace uitest
