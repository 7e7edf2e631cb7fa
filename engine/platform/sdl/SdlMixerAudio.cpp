#include "platform/sdl/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/Log.h"
#include "base/PlayerNotices.h"
#include "platform/PeakLimiter.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
// The limiter looks 1.5 ms ahead (inaudible delay, long enough for the gain to ramp down) and
// recovers over about 150 ms, slow enough not to pump with every gunshot.
constexpr double kLookaheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.15;
// An effect giving way fades out over this long instead of stopping with a click.
constexpr int kGiveWayMilliseconds = 40;

// Maps 0..1 onto SDL_mixer's 0..128, rounding to nearest: 0.5 gives 64.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("no audio device (%s); running silent", SDL_GetError());
        PlayerNotices::instance().post(PlayerNotices::Kind::NoAudio);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Float samples: SDL_mixer clamps each sum to its sample format, and only float leaves the
    // limiter an unclipped sum to work on.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        Log::warn("audio did not open (%s); running silent", Mix_GetError());
        PlayerNotices::instance().post(PlayerNotices::Kind::NoAudio);
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::SdlMixerAudio() : m_channelEffect(kChannels, 0) {
    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &m_mixChannels);
    if (format == AUDIO_F32SYS)
        m_limiter = std::make_unique<PeakLimiter>(frequency, m_mixChannels, kCeiling, kLookaheadSeconds,
                                                  kReleaseSeconds);
    else
        Log::warn("audio opened without float samples; a loud mix may clip");
    Mix_SetPostMix(&SdlMixerAudio::afterMix, this);
}

void SdlMixerAudio::afterMix(void* self, uint8_t* stream, int bytes) {
    SdlMixerAudio& audio = *static_cast<SdlMixerAudio*>(self);
    if (audio.m_limiter) {
        const int frames = bytes / static_cast<int>(sizeof(float)) / std::max(1, audio.m_mixChannels);
        audio.m_limiter->process(reinterpret_cast<float*>(stream), frames);
    }
    audio.m_buffersMixed.fetch_add(1, std::memory_order_release);
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    freeMusic();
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

// SDL_mixer starts every chunk asked for between two mixes at the start of the next buffer, so
// two copies of one chunk asked for before the mixer has run again play sample for sample
// together: twice as loud and nothing more. Such a copy is the same sound, and is merged.
int SdlMixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return -1;
    const uint64_t buffer = m_buffersMixed.load(std::memory_order_acquire);
    NewestCopy& newest = m_newestCopy[path];
    if (newest.buffer == buffer && isEffectPlaying(newest.id)) return newest.id;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, toMixVolume(m_effectsVolume));
    const int id = m_nextEffectId;
    m_nextEffectId = id == INT_MAX ? 1 : id + 1;
    m_channelEffect[channel] = id;
    newest = NewestCopy{id, buffer};
    return id;
}

int SdlMixerAudio::channelOf(int id) const {
    if (id <= 0) return -1;
    for (int channel = 0; channel < kChannels; ++channel)
        if (m_channelEffect[channel] == id) return channel;
    return -1;
}

void SdlMixerAudio::stopEffect(int id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    m_channelEffect[channel] = 0;
    Mix_FadeOutChannel(channel, kGiveWayMilliseconds);
}

bool SdlMixerAudio::isEffectPlaying(int id) const {
    const int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) && Mix_FadingChannel(channel) != MIX_FADING_OUT;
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
