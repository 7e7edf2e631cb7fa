#pragma once
// Test helpers for the UI kit and the screen shell: a clean director, profile and recording
// audio over the built asset tree, frame stepping, a running scene to put nodes on, and taps
// in design points.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Director.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "core/TouchDispatcher.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

#include "GameStageTestSupport.h"

namespace uitest {

class UiTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        auto audio = std::make_unique<engine::RecordingAudio>();
        m_audio = audio.get();
        engine::AudioEngine::instance().setBackend(std::move(audio));
        engine::AudioEngine::instance().setBackgroundMusicVolume(1.f);
        engine::AudioEngine::instance().setEffectsVolume(1.f);
        m_audio->clear();
    }
    void TearDown() override {
        GameStageTest::TearDown();
        engine::AudioEngine::instance().setBackend(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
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
};

}  // namespace uitest
