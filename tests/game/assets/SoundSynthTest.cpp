// Checks the generated sounds the way the game hears them: decoded by SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../tools/sound/BattleTheme.h"
#include "../tools/sound/MenuTheme.h"

namespace {

constexpr int kRate = 44100;

std::string assetPath(const std::string& relative) {
    return std::string(FLAK_ASSETS_OUT) + "/" + relative;
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Interleaved stereo 16-bit frames, as SDL_mixer hands them to the device.
struct Decoded {
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / 2; }
    int at(std::size_t frame, int channel) const { return samples[frame * 2 + channel]; }
};

// Audio is opened per test, not per suite, so a device that will not open fails the test
// instead of quietly skipping it.
class SoundAssets : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless the caller chose a driver
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        opened_ = true;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    void TearDown() override {
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static bool decode(const std::string& relative, Decoded& out) {
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(relative).c_str());
        if (!chunk) return false;
        out.samples.resize(chunk->alen / sizeof(std::int16_t));
        std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return true;
    }

private:
    bool opened_ = false;
};

int peakOf(const Decoded& d) {
    int peak = 0;
    for (std::int16_t s : d.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

double dbfs(double value) {
    return 20.0 * std::log10(std::max(value, 1e-9) / 32768.0);
}

double rmsOf(const Decoded& d, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        for (int c = 0; c < 2; ++c) sum += static_cast<double>(d.at(i, c)) * d.at(i, c);
    }
    return std::sqrt(sum / (2.0 * count));
}

struct EffectCase {
    const char* path;
    double maxSeconds;
};

TEST_F(SoundAssets, EffectsDecodeShortAndBelowFullScale) {
    const EffectCase kEffects[] = {
        {"sound/baozha0.wav", 1.5}, {"sound/baozha1.mp3", 2.5}, {"sound/bullethit.mp3", 0.4},
        {"sound/button9.mp3", 0.2}, {"sound/gold.mp3", 1.2},    {"sound/intensify.mp3", 3.0},
        {"sound/boss.mp3", 4.5},    {"sound/light.mp3", 1.2},   {"sound/pass.wav", 6.0},
    };
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.path);
        Decoded d;
        ASSERT_TRUE(decode(effect.path, d)) << Mix_GetError();
        ASSERT_GT(d.frames(), 0u);
        EXPECT_LE(d.frames(), static_cast<std::size_t>(effect.maxSeconds * kRate));
        // Loud enough to hear over the music, never clipped (MP3 may overshoot a little).
        EXPECT_LT(dbfs(peakOf(d)), -1.0);
        EXPECT_GT(dbfs(peakOf(d)), -14.0);
    }
}

TEST_F(SoundAssets, FilesAreInTheFormatTheirNamesSay) {
    for (const char* path : {"sound/baozha0.wav", "sound/pass.wav"}) {
        SCOPED_TRACE(path);
        const std::vector<unsigned char> bytes = readBytes(assetPath(path));
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
        EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1) << "integer PCM";
        EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16) << "16-bit";
    }
    for (const char* path : {"sound/bg.mp3", "sound/zhandou.mp3", "sound/baozha1.mp3", "sound/bullethit.mp3",
                             "sound/button9.mp3", "sound/gold.mp3", "sound/intensify.mp3", "sound/boss.mp3",
                             "sound/light.mp3"}) {
        SCOPED_TRACE(path);
        const std::vector<unsigned char> bytes = readBytes(assetPath(path));
        ASSERT_GE(bytes.size(), 200u);
        EXPECT_EQ(bytes[0], 0xff);
        EXPECT_EQ(bytes[1] & 0xe0, 0xe0) << "starts with an MPEG frame";
        // The info tag carries the encoder delay and padding a gapless decoder trims.
        const std::string head(bytes.begin(), bytes.begin() + 200);
        EXPECT_TRUE(head.find("Info") != std::string::npos || head.find("Xing") != std::string::npos);
    }
}

struct MusicCase {
    const char* path;
    double bpm;
    int bars;
};

TEST_F(SoundAssets, MusicIsWholeBarsLoudnessMatchedAndLoopsWithoutASeam) {
    const MusicCase kMusic[] = {
        {"sound/bg.mp3", flak::sound::MenuTheme::kBpm, flak::sound::MenuTheme::kBars},
        {"sound/zhandou.mp3", flak::sound::BattleTheme::kBpm, flak::sound::BattleTheme::kBars},
    };
    for (const MusicCase& music : kMusic) {
        SCOPED_TRACE(music.path);
        Decoded d;
        ASSERT_TRUE(decode(music.path, d)) << Mix_GetError();

        // Exactly the written bars: no encoder delay or padding left to break the loop's timing.
        const std::size_t expected =
            static_cast<std::size_t>(std::llround(music.bars * 4 * 60.0 / music.bpm * kRate));
        EXPECT_EQ(d.frames(), expected);
        const double seconds = static_cast<double>(d.frames()) / kRate;
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        ASSERT_GT(d.frames(), static_cast<std::size_t>(kRate));

        EXPECT_NEAR(dbfs(rmsOf(d, 0, d.frames())), -18.0, 1.5);
        EXPECT_LT(peakOf(d), 32767);

        // Neither end is silent: a gap would be heard on every repeat.
        const std::size_t tenMs = kRate / 100;
        EXPECT_GT(dbfs(rmsOf(d, 0, tenMs)), -40.0);
        EXPECT_GT(dbfs(rmsOf(d, d.frames() - tenMs, tenMs)), -40.0);

        // The step from the last frame to the first is no bigger than the steps the music
        // itself takes almost everywhere, so the repeat is heard without a click.
        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            steps.reserve(d.frames());
            for (std::size_t i = 1; i < d.frames(); ++i)
                steps.push_back(std::abs(d.at(i, c) - d.at(i - 1, c)));
            const std::size_t rank = steps.size() * 999 / 1000;
            std::nth_element(steps.begin(), steps.begin() + rank, steps.end());
            const int seam = std::abs(d.at(0, c) - d.at(d.frames() - 1, c));
            EXPECT_LE(seam, steps[rank]) << "channel " << c;
        }
    }
}

// Plays a track through SDL_mixer's music player, looping, on the disk driver running as fast as
// it can, and records what reaches the output.
class MusicLoop : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 4096), 0) << Mix_GetError();
        opened_ = true;
    }
    void TearDown() override {
        if (opened_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<std::int16_t> captured;
    static std::atomic<std::size_t> capturedFrames;
    static std::size_t wanted;

    static void record(void*, Uint8* stream, int bytes) {
        if (capturedFrames.load(std::memory_order_relaxed) >= wanted) return;
        // The disk driver mixes as fast as it can: the silence before the track was asked for
        // (however long the test thread was kept off the processor) is not recorded.
        if (!Mix_PlayingMusic()) return;
        const std::int16_t* samples = reinterpret_cast<const std::int16_t*>(stream);
        captured.insert(captured.end(), samples, samples + bytes / 2);
        capturedFrames.store(captured.size() / 2, std::memory_order_release);
    }

private:
    bool opened_ = false;
};

std::vector<std::int16_t> MusicLoop::captured;
std::atomic<std::size_t> MusicLoop::capturedFrames{0};
std::size_t MusicLoop::wanted = 0;

TEST_F(MusicLoop, SecondPassFollowsTheFirstWithoutAGap) {
    for (const char* path : {"sound/bg.mp3", "sound/zhandou.mp3"}) {
        SCOPED_TRACE(path);
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(path).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const std::vector<std::int16_t> reference(reinterpret_cast<std::int16_t*>(chunk->abuf),
                                                  reinterpret_cast<std::int16_t*>(chunk->abuf + chunk->alen));
        Mix_FreeChunk(chunk);
        const std::size_t loop = reference.size() / 2;
        ASSERT_GT(loop, static_cast<std::size_t>(kRate));

        // Loaded from memory, as the game does: the type is found from the bytes, not the name.
        const std::vector<unsigned char> bytes = readBytes(assetPath(path));
        Mix_Music* music =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        captured.clear();
        wanted = loop + loop / 8 + kRate;
        captured.reserve((wanted + 16384) * 2);
        capturedFrames.store(0);
        Mix_SetPostMix(record, nullptr);
        ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
        const Uint32 started = SDL_GetTicks();
        while (capturedFrames.load(std::memory_order_acquire) < wanted && SDL_GetTicks() - started < 60000) {
            SDL_Delay(5);
        }
        const bool complete = capturedFrames.load(std::memory_order_acquire) >= wanted;
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_FreeMusic(music);
        ASSERT_TRUE(complete) << "playback stalled";

        // The output may start a few buffers late; find where the track begins.
        std::size_t start = 0;
        bool aligned = false;
        for (; start < static_cast<std::size_t>(kRate) && !aligned; ++start) {
            aligned = std::equal(reference.begin(), reference.begin() + 4000, captured.begin() + start * 2);
        }
        ASSERT_TRUE(aligned);
        --start;
        // Every frame of the second pass lines up with the first pass: nothing inserted or lost.
        int worst = 0;
        for (std::size_t i = 0; i < (loop / 8) * 2; ++i) {
            worst = std::max(worst, std::abs(captured[(start + loop) * 2 + i] - reference[i]));
        }
        EXPECT_LE(worst, 1);
    }
}

}  // namespace
