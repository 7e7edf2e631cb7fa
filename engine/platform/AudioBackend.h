#pragma once
// What AudioEngine plays through. Paths are asset paths (read with FileUtils). Volumes are
// 0..1. Implementations: SdlMixerAudio (real device), SilentAudio (headless or no
// device; keeps nothing) and RecordingAudio (tests that check what played).

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    // True while music is loaded and not stopped (a paused track still counts as playing).
    virtual bool isMusicPlaying() const = 0;

    // Returns an id for the playing effect, or -1 when it could not be played. Ids are not
    // reused while the effect they name may still be heard. A copy that would start on the same
    // sample as a copy of the same file already started may be merged into it (its id is
    // returned): identical sounds in step only add up to a louder one.
    virtual int playEffect(const std::string& path) = 0;
    // Silences the effect (a short fade where the backend can); one that already ended is left.
    virtual void stopEffect(int id) = 0;
    // True until the effect has ended or been stopped.
    virtual bool isEffectPlaying(int id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
};

}  // namespace engine
