#pragma once
// Test helpers for the combat and battle classes: a clean director, profile and random
// generator over the built asset tree, frame stepping, a battle on stage, and a receiver that
// records the messages it is sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "base/RefArray.h"
#include "battle/GameFightLayer.h"
#include "combat/GameReceiver.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/TouchDispatcher.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"

#include "GameStageTestSupport.h"

namespace battletest {

// The image path (or frame name) a node shows; empty for a node that is not a sprite.
inline std::string imageOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getImageName() : std::string();
}

struct Message {
    int code;
    int size;
    engine::Ref* object;              // codes 0, 3, 4
    std::vector<engine::Ref*> fired;  // codes 1, 2
};

class RecordingReceiver : public GameReceiver {
public:
    void onReceive(int code, void* payload, int size) override {
        Message message{code, size, nullptr, {}};
        if (code == 1 || code == 2) {
            for (engine::Ref* item : *static_cast<engine::RefArray<engine::Ref>*>(payload))
                message.fired.push_back(item);
            // Keep the bullets alive for the test, as the battle would.
            for (engine::Ref* item : message.fired) kept.pushBack(item);
        } else {
            message.object = *static_cast<engine::Ref**>(payload);
        }
        messages.push_back(message);
    }
    int count(int code) const {
        int n = 0;
        for (const Message& message : messages) n += message.code == code ? 1 : 0;
        return n;
    }

    std::vector<Message> messages;
    engine::RefArray<engine::Ref> kept;
};

class BattleTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        engine::Random::instance().seed(1);
    }

    static CopterInfo firstLevel() { return GameStartLayer::firstPlayLevel(); }

    // Puts a battle for a returning player on stage; with arrive, steps past the entrance.
    GameFightLayer* startBattle(bool arrive = true, bool newPlayer = false) {
        GameDataManager::shareInstance()->setIsNew(newPlayer);
        engine::Director::getInstance()->runWithScene(GameFightLayer::scene(firstLevel()));
        runFrames(1);
        if (arrive) runFrames(kEntranceFrames);
        return GameFightLayer::shareInstance();
    }

    static void touch(const engine::Vec2& at) {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(1, at);
        touches->touchEnded(1, at);
    }

    static constexpr int kEntranceFrames = 91;
};

}  // namespace battletest
