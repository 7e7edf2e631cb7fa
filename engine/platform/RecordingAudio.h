#pragma once
// A silent audio backend that records every call in order, with the volume in force at the
// time, so tests can assert what played, in what order and how loud. An effect counts as
// playing until it is stopped or the test says it ran out (finishEffect). It grows with every
// call: only tests install it (runs without sound use SilentAudio).

#include <map>
#include <string>
#include <vector>

#include "platform/AudioBackend.h"

namespace engine {

struct AudioCall {
    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "setMusicVolume", "playEffect",
    // "stopEffect", "setEffectsVolume", "preloadEffect".
    std::string name;
    std::string path;    // empty where the call has none (stopEffect: the stopped effect's)
    int effectId = 0;    // playEffect: the id handed out; stopEffect: the id stopped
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
    void stopEffect(int id) override;
    bool isEffectPlaying(int id) const override { return m_playingEffects.count(id) != 0; }
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    // The effect came to its end by itself (nothing is recorded: no call was made).
    void finishEffect(int id) { m_playingEffects.erase(id); }

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // The calls with this name, in order.
    std::vector<AudioCall> callsNamed(const std::string& name) const;
    void clear() { m_calls.clear(); }

private:
    void record(const char* name, const std::string& path, float volume, bool loop = false, int effectId = 0);

    std::vector<AudioCall> m_calls;
    std::string m_music;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    int m_nextEffectId = 1;
    std::map<int, std::string> m_playingEffects;  // id -> path
};

}  // namespace engine
