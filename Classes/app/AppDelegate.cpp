#include "app/AppDelegate.h"

#include "app/AppScreenGraph.h"
#include "app/ContentIdentity.h"
#include "app/GameDescription.h"
#include "app/GameNotices.h"
#include "app/GameStartLayer.h"
#include "base/StringUtils.h"
#include "battle/GameFightLayer.h"
#include "battle/StartFightLayer.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "data/GamePictures.h"
#include "data/XmlManager.h"
#include "media/PicturePreloader.h"
#include "platform/AudioEngine.h"

namespace {
const char* const kBackgroundMusic = "sound/bg.mp3";
const int kArmourEquipId = 4;
const int kMissileEquipId = 5;

// "1 to 3" for consecutive ids, else the ids listed ("1, 2, 5"); "none" for an empty list.
template <typename Record>
std::string idsOf(const std::vector<Record>& records, int Record::*id) {
    if (records.empty()) return "none";
    bool consecutive = true;
    for (size_t i = 1; i < records.size(); ++i) consecutive &= records[i].*id == records[i - 1].*id + 1;
    if (consecutive && records.size() > 1)
        return engine::StringUtils::format("%d to %d", records.front().*id, records.back().*id);
    std::string list;
    for (const Record& r : records) list += (list.empty() ? "" : ", ") + std::to_string(r.*id);
    return list;
}
}  // namespace

AppDelegate::AppDelegate() : Application(gameDescription()) {}

std::string AppDelegate::checkLaunchOptions(const engine::LaunchOptions& options) {
    m_launchLevel = CopterInfo();
    if (options.levelCopy == 0) return "";
    const std::vector<CopyInfo> campaigns = XmlManager::getCopyInfo(true);
    const CopyInfo* campaign = nullptr;
    for (const CopyInfo& c : campaigns)
        if (c.id == options.levelCopy) campaign = &c;
    if (!campaign)
        return engine::StringUtils::format("--level: there is no campaign %d (campaigns: %s)",
                                           options.levelCopy, idsOf(campaigns, &CopyInfo::id).c_str());
    std::vector<CopterInfo> levels;
    for (const CopterInfo& level :
         XmlManager::getCopterInfo("config/", (campaign->copter + ".xml").c_str(), true))
        if (level.copyId == campaign->id) levels.push_back(level);
    for (const CopterInfo& level : levels)
        if (level.id == options.levelPass) m_launchLevel = level;
    if (m_launchLevel.id == 0)
        return engine::StringUtils::format("--level: campaign %d has no level %d (levels: %s)",
                                           options.levelCopy, options.levelPass,
                                           idsOf(levels, &CopterInfo::id).c_str());
    return "";
}

engine::Scene* AppDelegate::firstScene() {
    if (m_launchLevel.id == 0) return GameStartLayer::scene();
    // A tester's shortcut past the start screen: the profile gets what the start screen and the
    // first-play battle would have given it, so the level is fought as the profile stands, with
    // the profile's own tank, rather than as the guided first battle.
    GameDataManager* profile = GameDataManager::shareInstance();
    if (!profile->userHaveEquip(kArmourEquipId)) profile->addEquipForId(kArmourEquipId);
    if (!profile->userHaveEquip(kMissileEquipId)) profile->addEquipForId(kMissileEquipId);
    if (profile->getIsNew()) profile->setIsNew(false);
    // The hangar's header keeps the hit points in step with the tank; this path skips the hangar.
    profile->updateHp();
    return StartFightLayer::scene(m_launchLevel);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolution(960, 640);

    // The clock, unless --seed (or a recording) fixed the seed: then every draw replays.
    seedRandomGenerator();
    m_session = SessionPilot(m_gameOptions.autoplayLevels);

    // Before any screen shows: the screens find their way on through it, and the level lists
    // open what the profile's progress says.
    AppScreenGraph::install();
    GameDataManager::shareInstance()->keepProgressInRange();
    engine::Scene* first = firstScene();
    if (!first) return false;
    director->runWithScene(first);
    // Decoded on a worker while the first screen shows, so no later frame waits for them.
    engine::PicturePreloader::instance().preload(GamePictures::hangarPictures());

    GameDataManager* profile = GameDataManager::shareInstance();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.setBackgroundMusicVolume(profile->getIsPlayBackMusic() ? 1.0f : 0.0f);
    audio.setEffectsVolume(profile->getIsPlayEffectMusic() ? 1.0f : 0.0f);
    // Always started: with the switch off it plays silently, so switching on needs no restart.
    audio.playBackgroundMusic(kBackgroundMusic, true);
    return true;
}

void AppDelegate::beforeStep() {
    // A recording holds the player's inputs, not the machine's circumstances: a notice box in a
    // recorded session would not be there when it is played back.
    if (launchOptions().recordPath.empty() && launchOptions().replayPath.empty())
        GameNotices::instance().showPending();
    auto deliverInput = [this](const engine::InputEvent& event) { deliver(event); };
    if (m_gameOptions.autoplay) m_pilot.play(deliverInput);
    if (m_gameOptions.autoplayLevels > 0) m_session.play(deliverInput);
}

std::vector<engine::GameFlag> AppDelegate::gameFlags() {
    m_gameOptions = GameOptions();
    return m_gameOptions.flags();
}

bool AppDelegate::drivesEveryStep() const {
    return m_gameOptions.autoplay || m_gameOptions.autoplayLevels > 0;
}

std::string AppDelegate::contentIdentity() {
    return ContentIdentity::current();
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
