#include "app/AppDelegate.h"

#include <ctime>

#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"

namespace {
const char* const kBackgroundMusic = "sound/bg.mp3";
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolution(960, 640);

    engine::Random::instance().seed(static_cast<uint32_t>(std::time(nullptr)));

    engine::Scene* first = GameStartLayer::scene();
    if (!first) return false;
    director->runWithScene(first);

    GameDataManager* profile = GameDataManager::shareInstance();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setBackgroundMusicVolume(profile->getIsPlayBackMusic() ? 1.0f : 0.0f);
    audio.setEffectsVolume(profile->getIsPlayEffectMusic() ? 1.0f : 0.0f);
    // Always started: with the switch off it plays silently, so switching on needs no restart.
    audio.playBackgroundMusic(kBackgroundMusic, true);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    if (GameFightLayer* battle = GameFightLayer::shareInstance()) battle->stopGameCallfun();
}
