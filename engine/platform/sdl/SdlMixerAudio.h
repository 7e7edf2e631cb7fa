#pragma once
// Audio through SDL_mixer. Music streams from the asset bytes, which are kept alive as long as
// the track plays; effects are decoded once and cached by path. A file that is missing or does
// not decode is reported once per path and then ignored (silence, never a crash).
// The device is opened for 32-bit float samples (44.1 kHz, stereo unless the device says
// otherwise), so music and effects sum without clipping, and the sum goes through a PeakLimiter
// on the audio thread: what reaches the device never exceeds kCeiling, while a mix below it is
// left as it is. Effect ids are this backend's own (not mixer channels), unique while heard.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class PeakLimiter;

class SdlMixerAudio : public AudioBackend {
public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS
    static constexpr int kChannels = 32;       // effects sounding at once
    // Null (with the reason on stderr) when the audio device does not open.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    int playEffect(const std::string& path) override;
    void stopEffect(int id) override;
    bool isEffectPlaying(int id) const override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;

private:
    SdlMixerAudio();
    // Runs on the audio thread after each buffer is mixed: limits it and counts it.
    static void afterMix(void* self, uint8_t* stream, int bytes);
    int channelOf(int id) const;
    Mix_Chunk* effect(const std::string& path);
    void freeMusic();
    // Names the file and why it is silent (the read error, or SDL_mixer's), once per path.
    void reportOnce(const std::string& path, const char* what, const std::string& reason);

    Mix_Music* m_music = nullptr;
    std::vector<uint8_t> m_musicBytes;  // Mix_Music reads from these while it plays
    std::map<std::string, Mix_Chunk*> m_effects;
    float m_effectsVolume = 1.f;
    std::vector<int> m_channelEffect;  // per mixer channel: the id of the effect last started on it
    int m_nextEffectId = 1;
    std::unique_ptr<PeakLimiter> m_limiter;  // null when the device would not take float samples
    int m_mixChannels = 2;                   // interleaved channels of the mixed buffers
    std::atomic<uint64_t> m_buffersMixed{0};
    struct NewestCopy {
        int id = 0;
        uint64_t buffer = 0;  // m_buffersMixed when it was started
    };
    std::map<std::string, NewestCopy> m_newestCopy;  // by path
};

}  // namespace engine
