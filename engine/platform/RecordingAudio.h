#pragma once
// A silent audio backend that records every call in order, with the volume in force at the
// time, so tests can assert what played, in what order and how loud. It grows with every call:
// only tests install it (runs without sound use SilentAudio).

#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace engine {

struct AudioCall {
    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "setMusicVolume", "playEffect",
    // "setEffectsVolume", "preloadEffect".
    std::string name;
    std::string path;    // empty where the call has none
    float volume = 0.f;  // music calls: the music volume; effect calls: the effects volume
    bool loop = false;   // playMusic only
};

class RecordingAudio : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override { return m_musicPlaying; }
    bool isMusicPaused() const { return m_musicPaused; }
    const std::string& currentMusic() const { return m_music; }

    int playEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // The calls with this name, in order.
    std::vector<AudioCall> callsNamed(const std::string& name) const;
    void clear() { m_calls.clear(); }

private:
    void record(const char* name, const std::string& path, float volume, bool loop = false);

    std::vector<AudioCall> m_calls;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    int m_nextEffectId = 1;
};

}  // namespace engine
