/*
 * Forwards music and effect calls to the one installed backend and keeps the state that has to
 * outlive it: both volumes, already clamped, and a list per path of the effect ids still counted
 * as sounding. A volume is stored first and then passed on, so a backend installed later can be
 * given the same values. The id lists are brought up to date only when the same path is played
 * again.
 */
#include "platform/AudioEngine.h"

#include <algorithm>

#include "platform/AudioBackend.h"
#include "platform/SilentAudio.h"

namespace engine {

namespace {
float clampVolume(float v) {
    if (!(v >= 0.f)) return 0.f;  // also catches NaN
    return std::min(v, 1.f);
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudio>()) {}
AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, so m_backend is never empty and the other methods
    // dereference it unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    m_effectCopies.clear();  // ids belong to the backend that handed them out
    m_backend->setMusicVolume(m_musicVolume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

AudioBackend& AudioEngine::backend() {
    return *m_backend;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_backend->playMusic(path, loop);
}
void AudioEngine::stopBackgroundMusic() {
    m_backend->stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    m_backend->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    m_backend->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    m_backend->setMusicVolume(m_musicVolume);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_backend->isMusicPlaying();
}

int AudioEngine::playEffect(const std::string& path) {
    std::deque<int>& copies = m_effectCopies[path];
    // Ended copies leave first, so they neither count towards the limit nor get stopped in place
    // of a sounding one.
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [this](int id) { return !m_backend->isEffectPlaying(id); }),
                 copies.end());
    // With ids 5, 6, 7 and 8 still sounding, 5 is stopped and dropped before the new copy joins as
    // the fourth.
    while (static_cast<int>(copies.size()) >= kMaxCopiesOfOneEffect) {
        m_backend->stopEffect(copies.front());
        copies.pop_front();
    }
    const int id = m_backend->playEffect(path);
    if (id >= 0 && (copies.empty() || copies.back() != id)) copies.push_back(id);  // a merged copy
    return id;
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    m_backend->preloadEffect(path);
}

}  // namespace engine
