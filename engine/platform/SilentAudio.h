#pragma once
// The audio backend when nothing may be heard: headless runs, or a desktop whose audio device
// does not open. It answers like a player (music counts as playing until stopped) and keeps
// nothing else, so a run of any length costs no memory. Tests that check what played install
// RecordingAudio instead.

#include <climits>

#include "platform/AudioBackend.h"

namespace engine {

class SilentAudio : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override { m_musicPlaying = true; }
    void stopMusic() override { m_musicPlaying = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return m_musicPlaying; }

    // Ids wrap back to 1 rather than overflow on very long runs.
    int playEffect(const std::string&) override {
        const int id = m_nextEffectId;
        m_nextEffectId = id == INT_MAX ? 1 : id + 1;
        return id;
    }
    // Nothing is heard, so every effect has ended as soon as it started.
    void stopEffect(int) override {}
    bool isEffectPlaying(int) const override { return false; }
    void setEffectsVolume(float) override {}
    void preloadEffect(const std::string&) override {}

private:
    bool m_musicPlaying = false;
    int m_nextEffectId = 1;
};

}  // namespace engine
