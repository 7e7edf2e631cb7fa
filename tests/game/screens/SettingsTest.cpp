// The settings: both switches on for a fresh profile, a switch silencing its sound at once
// while it keeps playing, and the choice surviving a restart.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/GameMainScene.h"
#include "screens/GameSettingLayer.h"
#include "support/TempFolder.h"
#include "ui/UISwitchController.h"

namespace {

using hangartest::allOf;

// Drives the settings screen by tapping its switches, then reads the result from the audio
// engine's volumes, the saved profile and the switches themselves. A switch is told apart by its
// value: 1 belongs to the music and 2 to the effects. The tests show the screen first, pick a
// switch from the list it returns and flip it. The restart test also puts the key-value store on a
// real file, so that the choice has to travel through the disk.
class SettingsTest : public hangartest::HangarTest {
protected:
    std::vector<UISwitchController*> showSettings() {
        engine::Scene* scene = show(GameSettingLayer::scene());
        return allOf<UISwitchController>(scene);
    }
    static UISwitchController* switchWithValue(const std::vector<UISwitchController*>& switches, int value) {
        for (UISwitchController* control : switches)
            if (control->getValue() == value) return control;
        // A value that no switch has gives null, which flip reports as a failed assertion instead
        // of tapping.
        return nullptr;
    }
    void flip(UISwitchController* control) {
        ASSERT_NE(control, nullptr);
        // The touch goes to the centre of the track child, so the change comes from the control's
        // own touch handling and not from a setter.
        tap(centreOf(control->getChildByTag(UISwitchController::kTrackTag)));
        runFrames(15);
    }
    engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
};

TEST_F(SettingsTest, FreshProfileHasBothSwitchesOnAndTheDropRestsAtForty) {
    const std::vector<UISwitchController*> switches = showSettings();
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_TRUE(switchWithValue(switches, 1)->isOn());
    EXPECT_TRUE(switchWithValue(switches, 2)->isOn());
    // The settings layer is the running scene's first child, and the panel is found below it by
    // tag.
    engine::Node* panel =
        director()->getRunningScene()->getChildren()[0]->getChildByTag(GameSettingLayer::kPanelLayerTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 40));
}

TEST_F(SettingsTest, EachSwitchSilencesItsOwnSoundAtOnceAndSavesIt) {
    audio().playBackgroundMusic("sound/bg.mp3");
    const std::vector<UISwitchController*> switches = showSettings();

    flip(switchWithValue(switches, 1));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    // The effects volume still at 1 shows that the music switch works on the music alone.
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
    EXPECT_FALSE(GameDataManager::shareInstance()->getIsPlayBackMusic());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "only its volume goes";

    flip(switchWithValue(switches, 2));
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
    EXPECT_FALSE(GameDataManager::shareInstance()->getIsPlayEffectMusic());

    flip(switchWithValue(switches, 1));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_TRUE(GameDataManager::shareInstance()->getIsPlayBackMusic());
}

TEST_F(SettingsTest, MusicSwitchedOffStaysOffAfterARestart) {
    const testsupport::TempFolder folder("flak-settings");
    ASSERT_TRUE(folder.made());
    const std::string profilePath = folder.file("profile.dat");
    // The store is opened on the file before the flip, so the choice has somewhere to be written.
    ASSERT_TRUE(engine::KeyValueStore::instance().open(profilePath));

    flip(switchWithValue(showSettings(), 1));
    ASSERT_FALSE(GameDataManager::shareInstance()->getIsPlayBackMusic());

    // A new run: the store is read back from the disk and the application starts again.
    director()->reset();
    // Reset and then open on the same path makes the later values come from the file and not from
    // what the first run held in memory.
    engine::KeyValueStore::instance().reset();
    ASSERT_TRUE(engine::KeyValueStore::instance().open(profilePath));
    // Forgets the calls recorded so far, so the single playMusic counted below belongs to the
    // launch.
    m_audio->clear();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    // The launch starts the music even when it is switched off, once and at volume 0.
    ASSERT_EQ(m_audio->callsNamed("playMusic").size(), 1u);
    EXPECT_FLOAT_EQ(m_audio->callsNamed("playMusic")[0].volume, 0.f);

    director()->reset();
    const std::vector<UISwitchController*> switches = showSettings();
    EXPECT_FALSE(switchWithValue(switches, 1)->isOn());
    EXPECT_TRUE(switchWithValue(switches, 2)->isOn());

    // The store lets go of the profile file while the folder object still lives.
    engine::KeyValueStore::instance().reset();
}

TEST_F(SettingsTest, BackButtonLeadsToTheHangar) {
    engine::Scene* scene = show(GameSettingLayer::scene());
    tapNode(hangartest::buttonShowing(scene, "ui/index-menu-back01.png"));
    EXPECT_NE(hangartest::firstOf<GameMainScene>(running()), nullptr);
}

}  // namespace
