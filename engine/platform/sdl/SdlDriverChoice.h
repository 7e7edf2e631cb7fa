#pragma once
// Which SDL drivers a windowed start lets SDL try. Left alone, SDL falls back to its offscreen
// and dummy video drivers when no display answers, so the game would run with no window and no
// word; and with no sound card its ALSA probe prints a page of library errors before failing
// anyway. A driver the user names (SDL_VIDEODRIVER, SDL_AUDIODRIVER) always stands.
//
// The pure functions take what they decide from as arguments, so they can be tested anywhere.

#include <string>
#include <vector>

namespace engine {

class SdlDriverChoice {
public:
    // Video drivers that show nothing to anyone.
    static bool isDisplayless(const std::string& driver);
    // The compiled-in video drivers a window may open on, comma-separated in SDL's order:
    // every one but the displayless; wayland only with a runtime directory (without one it can
    // never connect, and its library complains on stderr).
    static std::string windowVideoDrivers(const std::vector<std::string>& compiled, bool haveRuntimeDir);
    // True when ALSA can play: a card is listed in /proc/asound/cards (`procCards` is that
    // file's text, empty when it is missing) or an ALSA configuration may route elsewhere.
    static bool alsaCanPlay(const std::string& procCards, bool haveAlsaConfig);
    // The compiled-in audio drivers that reach a real device, without ALSA and sndio (which
    // plays through ALSA here).
    static std::string audioDriversWithoutAlsa(const std::vector<std::string>& compiled);

    // Set SDL's hints from the live system; call before initialising video / audio.
    static void restrictVideoDrivers();
    static void restrictAudioDrivers();
    // The text of the one line logged when no display could be opened (the log adds "NAME: ").
    static std::string noDisplayMessage(const std::string& sdlError);
};

}  // namespace engine
