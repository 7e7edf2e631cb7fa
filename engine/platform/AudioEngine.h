#pragma once
// The game's one audio entry point: background music and sound effects. It owns the backend
// the application installs; until one is installed it uses the silent backend, so a call
// never crashes. Volumes are clamped to 0..1 and kept here, so the getters answer what was
// last set whatever the backend does.
// Effects are rationed per path, whichever backend plays them: at most kMaxCopiesOfOneEffect
// copies sound at once, and a further one makes the oldest give way, so a shower of coins or a
// chain of explosions cannot pile up into noise.

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

class AudioEngine {
public:
    static AudioEngine& instance();

    // Takes ownership; the current volumes are applied to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const;

    static constexpr int kMaxCopiesOfOneEffect = 4;

    // The backend's id of the effect that sounds for this call (a backend may answer with a copy
    // that starts on the same sample), or -1 when it could not be played.
    int playEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void preloadEffect(const std::string& path);

private:
    AudioEngine();
    ~AudioEngine();

    std::unique_ptr<AudioBackend> m_backend;
    std::map<std::string, std::deque<int>> m_effectCopies;  // path -> ids, oldest first
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
};

}  // namespace engine
