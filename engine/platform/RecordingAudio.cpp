/*
 * Logs the calls made on it as AudioCall entries and keeps just enough playback state to answer
 * the queries. The setters store a volume before logging it, and the later entries copy the stored
 * value, so each shows the level in force at that moment. Effects live in a map from id to path
 * until they are stopped or finished.
 */
#include "platform/RecordingAudio.h"

namespace engine {

void RecordingAudio::record(const char* name, const std::string& path, float volume, bool loop,
                            int effectId) {
    m_calls.push_back(AudioCall{name, path, effectId, volume, loop});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    m_music = path;
    m_musicPlaying = true;
    m_musicPaused = false;
    record("playMusic", path, m_musicVolume, loop);
}

void RecordingAudio::stopMusic() {
    m_musicPlaying = false;
    m_musicPaused = false;
    record("stopMusic", "", m_musicVolume);
}

void RecordingAudio::pauseMusic() {
    // Pausing with no music playing is logged but leaves the paused flag alone.
    if (m_musicPlaying) m_musicPaused = true;
    record("pauseMusic", "", m_musicVolume);
}

void RecordingAudio::resumeMusic() {
    m_musicPaused = false;
    record("resumeMusic", "", m_musicVolume);
}

void RecordingAudio::setMusicVolume(float volume) {
    m_musicVolume = volume;
    record("setMusicVolume", "", volume);
}

int RecordingAudio::playEffect(const std::string& path) {
    // Ids count up from 1 and are not handed out twice, even after clear().
    const int id = m_nextEffectId++;
    m_playingEffects[id] = path;
    record("playEffect", path, m_effectsVolume, false, id);
    return id;
}

void RecordingAudio::stopEffect(int id) {
    auto playing = m_playingEffects.find(id);
    // Stopping an unknown or already ended id leaves no entry in the log.
    if (playing == m_playingEffects.end()) return;
    // Logged before the erase, because the path is read from the map entry.
    record("stopEffect", playing->second, m_effectsVolume, false, id);
    m_playingEffects.erase(playing);
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    record("setEffectsVolume", "", volume);
}

void RecordingAudio::preloadEffect(const std::string& path) {
    record("preloadEffect", path, m_effectsVolume);
}

std::vector<AudioCall> RecordingAudio::callsNamed(const std::string& name) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : m_calls)
        if (call.name == name) out.push_back(call);
    return out;
}

}  // namespace engine
