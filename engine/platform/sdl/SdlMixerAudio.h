#pragma once
// Audio through SDL_mixer. Music streams from the asset bytes, which are kept alive as long as
// the track plays; effects are decoded once and cached by path. A file that is missing or does
// not decode is reported once per path and then ignored (silence, never a crash).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudio : public AudioBackend {
public:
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
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;

private:
    SdlMixerAudio() = default;
    Mix_Chunk* effect(const std::string& path);
    void freeMusic();
    // Names the file and why it is silent (the read error, or SDL_mixer's), once per path.
    void reportOnce(const std::string& path, const char* what, const std::string& reason);

    Mix_Music* m_music = nullptr;
    std::vector<uint8_t> m_musicBytes;  // Mix_Music reads from these while it plays
    std::map<std::string, Mix_Chunk*> m_effects;
    float m_effectsVolume = 1.f;
};

}  // namespace engine
