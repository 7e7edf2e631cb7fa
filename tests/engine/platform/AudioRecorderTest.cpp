// The audio engine over the recording backend (what tests hear), the silent backend of headless
// runs, and the SDL_mixer backend on SDL's dummy audio driver.

#include <SDL.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>

#include "engine/MediaTestSupport.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlMixerAudio.h"

using namespace engine;

namespace {

// Checks audio playback at three levels: what the engine asks of a backend, what a silent backend
// retains, and how the SDL_mixer backend treats good and broken files. The fixture swaps a
// recording backend into the process-wide engine, drives the engine, and reads the resulting call
// log back through a raw pointer. Since the engine is a singleton, its volumes and backend outlive
// a test, so tests that change them must put them back. The mixer test bypasses the engine and
// talks to its backend directly.
class AudioRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move, because afterwards the engine holds the
        // backend and the unique_ptr here is empty.
        recorder = backend.get();
        audio.setBackend(std::move(backend));
        // Installing a backend already sends it volume calls; without this clear they would shift
        // the indexes that tests use on the log.
        recorder->clear();
    }
    void TearDown() override {
        audio.setBackend(nullptr);
        audio.setBackgroundMusicVolume(1.f);
        audio.setEffectsVolume(1.f);
    }
    AudioEngine& audio = AudioEngine::instance();
    RecordingAudio* recorder = nullptr;
};

TEST_F(AudioRecorderTest, RecordsEveryCallInOrderWithTheVolumeInForce) {
    audio.setBackgroundMusicVolume(0.f);
    audio.playBackgroundMusic("sound/bg.mp3", true);
    audio.setEffectsVolume(0.5f);
    audio.playEffect("sound/gold.mp3");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(1.f);
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("sound/zhandou.mp3", true);

    const std::vector<std::string> names = {"setMusicVolume", "playMusic",  "setEffectsVolume",
                                            "playEffect",     "pauseMusic", "resumeMusic",
                                            "setMusicVolume", "stopMusic",  "playMusic"};
    // Fatal on mismatch, since the checks below index up to calls()[8].
    ASSERT_EQ(recorder->calls().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(recorder->calls()[i].name, names[i]) << i;
    EXPECT_EQ(recorder->calls()[1].path, "sound/bg.mp3");
    EXPECT_EQ(recorder->calls()[1].volume, 0.f) << "music started silent";
    EXPECT_TRUE(recorder->calls()[1].loop);
    EXPECT_EQ(recorder->calls()[3].volume, 0.5f);
    EXPECT_EQ(recorder->calls()[8].volume, 1.f);
    EXPECT_EQ(recorder->callsNamed("playMusic").size(), 2u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), "sound/zhandou.mp3");
}

TEST_F(AudioRecorderTest, VolumesAreClampedAndSurviveABackendChange) {
    // The last input, 0/0, is NaN. It compares false with everything, so a clamp built on
    // comparisons alone could let it through; it must come out as 0.
    const struct { float in, out; } cases[] = {{-1.f, 0.f}, {0.25f, 0.25f}, {7.f, 1.f}, {0.f / 0.f, 0.f}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.in);
        EXPECT_EQ(audio.getEffectsVolume(), c.out) << c.in;
        audio.setBackgroundMusicVolume(c.in);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.out) << c.in;
    }
    audio.setBackgroundMusicVolume(0.f);
    audio.setEffectsVolume(0.3f);
    auto fresh = std::make_unique<RecordingAudio>();
    RecordingAudio* next = fresh.get();
    audio.setBackend(std::move(fresh));
    // Played on the backend itself, not through the engine, so the 0.3 can only have arrived when
    // setBackend handed over the stored volumes.
    next->playEffect("sound/a.wav");
    EXPECT_FLOAT_EQ(next->calls().back().volume, 0.3f);
    EXPECT_EQ(next->callsNamed("setMusicVolume").at(0).volume, 0.f);
}

TEST_F(AudioRecorderTest, AFifthCopyOfOneEffectMakesTheOldestGiveWay) {
    static_assert(AudioEngine::kMaxCopiesOfOneEffect == 4, "the cases below count four copies");
    std::vector<int> coins;
    // Ids are kept in starting order, so coins[0] is the oldest copy.
    for (int i = 0; i < 4; ++i) coins.push_back(audio.playEffect("sound/gold.mp3"));
    const int boom = audio.playEffect("sound/baozha1.mp3");
    EXPECT_TRUE(recorder->callsNamed("stopEffect").empty()) << "four coins and a blast all sound";

    const int fifth = audio.playEffect("sound/gold.mp3");
    ASSERT_EQ(recorder->callsNamed("stopEffect").size(), 1u);
    EXPECT_EQ(recorder->callsNamed("stopEffect")[0].effectId, coins[0]) << "the oldest coin gives way";
    // The stop must come before the play in the log, so the copies never number five.
    EXPECT_EQ(recorder->calls().back().name, "playEffect") << "and the new one still plays";
    EXPECT_FALSE(recorder->isEffectPlaying(coins[0]));
    for (int id : {coins[1], coins[2], coins[3], fifth, boom})
        EXPECT_TRUE(recorder->isEffectPlaying(id)) << id;

    // A copy that ran out by itself leaves room: the next one stops nothing.
    recorder->finishEffect(coins[2]);
    // Three coins were left (the second, the fourth and the fifth), so this one makes four again
    // and the stop count stays at 1.
    audio.playEffect("sound/gold.mp3");
    EXPECT_EQ(recorder->callsNamed("stopEffect").size(), 1u);
    // Then the oldest left, the second coin, is the next to go; the blast is never touched.
    audio.playEffect("sound/gold.mp3");
    ASSERT_EQ(recorder->callsNamed("stopEffect").size(), 2u);
    EXPECT_EQ(recorder->callsNamed("stopEffect")[1].effectId, coins[1]);
    EXPECT_TRUE(recorder->isEffectPlaying(boom));
    // Four coins, one blast, then the fifth, sixth and seventh coins: 8.
    EXPECT_EQ(recorder->callsNamed("playEffect").size(), 8u) << "every trigger is still played";
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer replaces malloc, so glibc's own statistics would miss these allocations; its
// runtime counter is declared by hand instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
size_t heapInUse() {
    return mallinfo2().uordblks;
}
#endif

TEST(SilentAudioTest, AHeadlessRunOfAnyLengthKeepsNoSoundCalls) {
    HeadlessPlatform platform;
    AudioEngine& audio = AudioEngine::instance();
    audio.setBackend(platform.createAudio());
    audio.playBackgroundMusic("sound/background_music_of_the_battle.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // A battle's worth of sound calls every frame for about half an hour of play.
    const size_t before = heapInUse();
    // Five calls a frame make 500,000 in all, so keeping even one byte per call would far exceed
    // the 64 KiB allowed below.
    for (int frame = 0; frame < 100000; ++frame) {
        audio.playEffect("sound/enemy_aircraft_explosion_effect.mp3");
        audio.playEffect("sound/tank_cannon_shot_effect.mp3");
        audio.setEffectsVolume(frame % 2 ? 1.f : 0.f);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
    }
    // Signed arithmetic, because the heap may have shrunk and an unsigned difference would wrap to
    // a huge number.
    const long long grown = static_cast<long long>(heapInUse()) - static_cast<long long>(before);
    EXPECT_LT(grown, 64 * 1024) << "silent audio must not keep what it was asked to play";
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a paused and resumed track still plays";
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Detached while the platform that created the backend still exists.
    audio.setBackend(nullptr);
    audio.setEffectsVolume(1.f);
}

TEST(SdlMixerAudioTest, PlaysFromAssetBytesAndShrugsOffBadFiles) {
    flaktest::TempAssets assets;
    // Amplitude 0 makes a valid but silent file, 0.05 seconds long.
    assets.writeText("sound/tick.wav", flaktest::toneWav(440, 0.0, 0.05));
    assets.writeText("sound/noise.mp3", "this is not audio");
    auto mixer = SdlMixerAudio::open();
    if (!mixer) GTEST_SKIP() << "no audio driver here";
    EXPECT_GE(mixer->playEffect("sound/tick.wav"), 0);
    // Capture starts after the good effect, so the text holds only what the two failures print.
    testing::internal::CaptureStderr();
    EXPECT_EQ(mixer->playEffect("sound/none.wav"), -1);
    EXPECT_EQ(mixer->playEffect("sound/noise.mp3"), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    // Each silent file is named with its reason, never with an empty one.
    EXPECT_NE(err.find("effect \"sound/none.wav\" could not be played: No such file or directory\n"),
              std::string::npos)
        << err;
    // A colon followed directly by a line end would be a message with an empty reason.
    EXPECT_EQ(err.find(": \n"), std::string::npos) << err;
    EXPECT_NE(err.find("effect \"sound/noise.mp3\" could not be played: "), std::string::npos) << err;
    // Looped, so a track this short cannot run out before the check.
    mixer->playMusic("sound/tick.wav", true);
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->pauseMusic();
    mixer->resumeMusic();
    // A track that fails to load must not leave the previous one playing.
    mixer->playMusic("sound/noise.mp3", true);
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
}

}  // namespace
