// What the SDL_mixer backend hands the audio device, read back from SDL's disk driver (the
// device is a file): loud effects together do not clip, a single quiet one keeps its level,
// and two copies of one effect asked for together are merged into one.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/MediaTestSupport.h"
#include "platform/sdl/SdlMixerAudio.h"

using engine::SdlMixerAudio;

namespace {

// SDL_mixer opens a device of its own, never id 1 (the one SDL_LockAudio locks): the one open
// playback device, found by its status.
SDL_AudioDeviceID mixerDevice() {
    for (SDL_AudioDeviceID id = 2; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

bool haveDiskDriver() {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::string(SDL_GetAudioDriver(i)) == "disk") return true;
    return false;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A sample this close to full scale is at full scale once it is 16 bits.
constexpr float kFullScale = 32767.f / 32768.f;

struct Recording {
    std::vector<float> samples;  // interleaved, 1.0 = full scale, whatever format the device took
    // The peak of `count` samples from `from` (all by default).
    float peak(size_t from = 0, size_t count = SIZE_MAX) const {
        float p = 0.f;
        for (size_t i = from; i < samples.size() && i - from < count; ++i)
            p = std::max(p, std::fabs(samples[i]));
        return p;
    }
    size_t firstSound() const {
        size_t i = 0;
        while (i < samples.size() && samples[i] == 0.f) ++i;
        return i;
    }
    long clipped() const {
        return std::count_if(samples.begin(), samples.end(),
                             [](float s) { return std::fabs(s) >= kFullScale; });
    }
};

// Opens the backend on the disk driver, lets `play` start effects, waits until they have all
// ended and reached the file, then reads the file back in the format the device was opened with.
Recording recordThroughTheMixer(const std::string& file, const std::function<void(SdlMixerAudio&)>& play) {
    const std::string previous = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Recording out;
    Uint16 format = 0;
    {
        std::unique_ptr<SdlMixerAudio> mixer = SdlMixerAudio::open();
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        if (!mixer) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return out;
        }
        Mix_QuerySpec(nullptr, &format, nullptr);
        play(*mixer);
        for (int polls = 0; Mix_Playing(-1) > 0 && polls < 1000; ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(Mix_Playing(-1), 0) << "effects still playing after ten seconds";
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the last buffers reach the file
    }
    const std::string bytes = readBytes(file);
    if (format == AUDIO_F32SYS) {
        out.samples.resize(bytes.size() / sizeof(float));
        std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * sizeof(float));
    } else if (format == AUDIO_S16SYS) {
        std::vector<int16_t> s16(bytes.size() / 2);
        std::memcpy(s16.data(), bytes.data(), s16.size() * 2);
        for (int16_t s : s16) out.samples.push_back(s / 32768.f);
    } else {
        ADD_FAILURE() << "unexpected device format " << format;
    }
    return out;
}

class MixHeadroomTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDiskDriver()) GTEST_SKIP() << "this SDL has no disk audio driver";
    }
    std::string file(const std::string& name) const { return assets.dir() + "/" + name; }
    flaktest::TempAssets assets;
};

TEST_F(MixHeadroomTest, SixLoudEffectsTogetherDoNotClipAndStayLoud) {
    // Six different effects, each peaking at -3 dBFS like the game's explosions: together they
    // would reach four times full scale.
    const double hertz[] = {110, 165, 220, 275, 330, 440};
    for (int i = 0; i < 6; ++i)
        assets.writeText("sound/blast" + std::to_string(i) + ".wav", flaktest::toneWav(hertz[i], 0.707, 0.4));
    const Recording mix = recordThroughTheMixer(file("loud.raw"), [](SdlMixerAudio& mixer) {
        for (int i = 0; i < 6; ++i)
            EXPECT_GT(mixer.playEffect("sound/blast" + std::to_string(i) + ".wav"), 0);
    });
    ASSERT_GT(mix.samples.size(), 2 * 0.4 * 44100) << "the blasts were not all recorded";
    EXPECT_EQ(mix.clipped(), 0) << "samples at full scale";
    EXPECT_LE(mix.peak(), SdlMixerAudio::kCeiling + 1e-6f);
    EXPECT_GT(mix.peak(), SdlMixerAudio::kCeiling * 0.97f) << "the sum was turned down, not limited";
    const long atCeiling = std::count_if(mix.samples.begin(), mix.samples.end(), [](float s) {
        return std::fabs(s) > SdlMixerAudio::kCeiling - 1e-4f;
    });
    EXPECT_LT(atCeiling, static_cast<long>(mix.samples.size() / 100)) << "squared off at the ceiling";
}

TEST_F(MixHeadroomTest, AQuietEffectAloneKeepsItsLevel) {
    assets.writeText("sound/coin.wav", flaktest::toneWav(880, 0.5, 0.3));
    const Recording mix = recordThroughTheMixer(
        file("quiet.raw"), [](SdlMixerAudio& mixer) { EXPECT_GT(mixer.playEffect("sound/coin.wav"), 0); });
    ASSERT_GT(mix.samples.size(), 2 * 0.3 * 44100) << "the coin was not all recorded";
    EXPECT_NEAR(20 * std::log10(mix.peak()), 20 * std::log10(0.5), 0.05) << "dB";
}

TEST_F(MixHeadroomTest, TwoCopiesAskedForTogetherAreOneAndALaterOneIsItsOwn) {
    assets.writeText("sound/coin.wav", flaktest::toneWav(880, 0.5, 0.3));
    const Recording mix = recordThroughTheMixer(file("pair.raw"), [](SdlMixerAudio& mixer) {
        const SDL_AudioDeviceID device = mixerDevice();
        EXPECT_NE(device, 0u) << "no open audio device";
        SDL_LockAudioDevice(device);  // no buffer is mixed between the two: they would start on one sample
        const int first = mixer.playEffect("sound/coin.wav");
        const int second = mixer.playEffect("sound/coin.wav");
        SDL_UnlockAudioDevice(device);
        EXPECT_GT(first, 0);
        EXPECT_EQ(second, first);
        EXPECT_TRUE(mixer.isEffectPlaying(first));
        // Once the mixer has run, a copy starts later than the first and is a sound of its own.
        // The wait is generous: a loaded machine may leave the audio thread unscheduled a while.
        for (int polls = 0; polls < 2000 && mixer.playEffect("sound/coin.wav") == first; ++polls)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(Mix_Playing(-1), 2);
        // Held between the stop and the count, so no mixing pass can finish the 40 ms fade.
        SDL_LockAudioDevice(device);
        mixer.stopEffect(first);
        EXPECT_FALSE(mixer.isEffectPlaying(first));
        EXPECT_EQ(Mix_Playing(-1), 2) << "fading out, not cut off";
        SDL_UnlockAudioDevice(device);
    });
    // Before the later copy comes in, the merged pair sounds as one coin, not two in step.
    EXPECT_NEAR(mix.peak(mix.firstSound(), 2 * 512), 0.5f, 0.02f);
}

}  // namespace
