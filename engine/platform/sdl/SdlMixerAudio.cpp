/*
 * Plays one music track at a time and a cache of sound effects through SDL_mixer's global state.
 * open() starts SDL audio, the decoders, the device and the channels in that order; the destructor
 * frees the sounds first and then closes these in reverse. playMusic replaces the current track,
 * while playEffect and preloadEffect both go through effect(), which loads a path on first use.
 */
#include "platform/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "base/Log.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
// Maps 0..1 onto SDL_mixer's 0..128, rounding to nearest: 0.5 gives 64.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("no audio device (%s); running silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warn("audio did not open (%s); running silent", Mix_GetError());
        // No object exists yet, so the destructor will not run and the earlier steps are undone
        // here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    freeMusic();
    // Entries for failed paths are null, which Mix_FreeChunk accepts.
    for (auto& entry : m_effects) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::reportOnce(const std::string& path, const char* what, const std::string& reason) {
    Log::warnOnce("audio " + path, "%s \"%s\" could not be played: %s", what, path.c_str(),
                  reason.empty() ? "unknown reason" : reason.c_str());
}

void SdlMixerAudio::freeMusic() {
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    // Only after the track is freed, because it streams from these bytes.
    m_musicBytes.clear();
}

void SdlMixerAudio::playMusic(const std::string& path, bool loop) {
    // The old track must go before the read below overwrites the buffer it plays from.
    freeMusic();
    std::string why;
    if (!FileUtils::instance().read(path, m_musicBytes, why)) {
        reportOnce(path, "music", why);
        return;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size()));
    // The 1 makes SDL_mixer close rw itself, even when loading fails; the bytes stay ours.
    m_music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m_music || Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        reportOnce(path, "music", Mix_GetError());
        freeMusic();
    }
}

void SdlMixerAudio::stopMusic() {
    freeMusic();
}
void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}
void SdlMixerAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixVolume(volume));
}
bool SdlMixerAudio::isMusicPlaying() const {
    // Paused music still counts as playing.
    return m_music && Mix_PlayingMusic();
}

// The chunk returned belongs to m_effects and lives until the destructor; callers must not free
// it.
Mix_Chunk* SdlMixerAudio::effect(const std::string& path) {
    auto found = m_effects.find(path);
    if (found != m_effects.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> bytes;
    std::string why;
    if (FileUtils::instance().read(path, bytes, why)) {
        // Mix_LoadWAV_RW decodes everything up front, so the bytes may go afterwards.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) why = Mix_GetError();
    }
    if (!chunk) reportOnce(path, "effect", why);
    m_effects[path] = chunk;  // a failed path stays null so it is not retried every shot
    return chunk;
}

int SdlMixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return -1;
    // -1 takes any free channel; when all 16 are busy the call returns -1 and the effect is
    // dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, toMixVolume(m_effectsVolume));
    return channel;
}

void SdlMixerAudio::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    // -1 reaches all channels, so effects already sounding change too; the stored value serves
    // later ones.
    Mix_Volume(-1, toMixVolume(volume));
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    effect(path);
}

}  // namespace engine
