// The battle's loading screen while the battle's files are still on their way (the page fetches
// them after its first frame): the loading animation plays on and no battle opens until they
// are in; then the battle follows as it does when they were there from the start.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameStartLayer.h"
#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "game/GameStageTestSupport.h"
#include "media/PicturePreloader.h"
#include "scene/Sprite.h"
#include "store/AssetArrival.h"

namespace {

class LoadingScreenTest : public gametest::GameStageTest {
protected:
    void TearDown() override {
        engine::AssetArrival::setCheck(nullptr);
        engine::PicturePreloader::instance().reset();
        gametest::GameStageTest::TearDown();
    }
    static bool battleShown() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return false;
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<GameFightLayer*>(child)) return true;
        return false;
    }
    // The frame the battle shows in, counted from the loading screen's first (-1 if never).
    static int framesUntilBattle(int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (battleShown()) return frame;
            runFrames(1);
        }
        return -1;
    }
    // The loading animation's picture frames seen over `frames` frames.
    static std::size_t animationFramesSeen(int frames) {
        std::set<const void*> seen;
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            std::vector<engine::Node*> open{engine::Director::getInstance()->getRunningScene()};
            while (!open.empty()) {
                engine::Node* node = open.back();
                open.pop_back();
                if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) seen.insert(sprite->displayFrame());
                for (engine::Node* child : node->getChildren()) open.push_back(child);
            }
        }
        return seen.size();
    }
};

TEST_F(LoadingScreenTest, WaitsWithItsAnimationForTheBattlesFilesThenOpensTheBattleAsUsual) {
    // The files there from the start: how long the loading screen takes.
    engine::Director::getInstance()->runWithScene(StartFightLayer::scene(GameStartLayer::firstPlayLevel()));
    const int usual = framesUntilBattle(600);
    ASSERT_GT(usual, 0);

    bool arrived = false;
    engine::AssetArrival::setCheck([&] { return arrived; });
    engine::Director::getInstance()->replaceScene(StartFightLayer::scene(GameStartLayer::firstPlayLevel()));
    runFrames(2);
    EXPECT_GE(animationFramesSeen(3 * usual), 3u) << "the loading animation plays on while it waits";
    EXPECT_FALSE(battleShown()) << "no battle before its files are in";

    arrived = true;
    const int after = framesUntilBattle(600);
    EXPECT_GE(after, usual - 2) << "the loading counts from the files' arrival";
    EXPECT_LE(after, usual + 2);
}

}  // namespace
