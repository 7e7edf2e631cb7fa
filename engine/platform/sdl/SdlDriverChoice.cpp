/*
 * Narrows which drivers SDL may try by writing SDL hints before its subsystems start. The two
 * restrict methods read the live system (environment, files, SDL's driver tables) and pass what
 * they find to the pure functions, which do the choosing. The chosen names go into a hint as one
 * comma-separated list, which SDL tries from left to right. A driver named in the environment ends
 * the matching method before it touches the hint.
 */
#include "platform/sdl/SdlDriverChoice.h"

#include <SDL.h>

#include <sys/stat.h>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ",") + name;
    return out;
}

// A variable set to an empty string counts as unset, so an empty SDL_VIDEODRIVER does not switch
// the restriction off.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A file that cannot be opened reads as an empty string, which alsaCanPlay takes as "no card".
std::string readText(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool SdlDriverChoice::isDisplayless(const std::string& driver) {
    // "evdev" is SDL's dummy video driver with keyboard input from the console.
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string SdlDriverChoice::windowVideoDrivers(const std::vector<std::string>& compiled,
                                                bool haveRuntimeDir) {
    // Example: x11, wayland, offscreen, dummy without a runtime directory gives "x11"; with one it
    // gives "x11,wayland".
    std::vector<std::string> usable;
    for (const std::string& driver : compiled) {
        if (isDisplayless(driver)) continue;
        if (driver == "wayland" && !haveRuntimeDir) continue;
        usable.push_back(driver);
    }
    return join(usable);
}

bool SdlDriverChoice::alsaCanPlay(const std::string& procCards, bool haveAlsaConfig) {
    if (haveAlsaConfig) return true;
    // Card lines start with the card's number: " 0 [PCH            ]: HDA-Intel - ...".
    std::istringstream lines(procCards);
    for (std::string line; std::getline(lines, line);) {
        // For " 0 [PCH" this skips one space and finds the digit 0, so a card exists. A line such
        // as "--- no soundcards ---" stops at the dash and does not count.
        std::size_t i = 0;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) return true;
    }
    return false;
}

std::string SdlDriverChoice::audioDriversWithoutAlsa(const std::vector<std::string>& compiled) {
    std::vector<std::string> usable;
    // "disk" would write the sound to a file and "dummy" would pass for a device.
    for (const std::string& driver : compiled)
        if (driver != "alsa" && driver != "sndio" && driver != "disk" && driver != "dummy")
            usable.push_back(driver);
    return join(usable);
}

void SdlDriverChoice::restrictVideoDrivers() {
    if (envSet("SDL_VIDEODRIVER")) return;
    std::vector<std::string> compiled;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) compiled.push_back(SDL_GetVideoDriver(i));
    // "none" matches no driver, so video initialisation fails and the caller can log
    // noDisplayMessage.
    const std::string drivers = windowVideoDrivers(compiled, envSet("XDG_RUNTIME_DIR"));
    // An empty hint would mean "SDL's default order", displayless drivers included.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.empty() ? "none" : drivers.c_str());
}

void SdlDriverChoice::restrictAudioDrivers() {
    if (envSet("SDL_AUDIODRIVER")) return;
    const char* home = std::getenv("HOME");
    const bool config =
        fileExists("/etc/asound.conf") || (home && fileExists(std::string(home) + "/.asoundrc"));
    if (alsaCanPlay(readText("/proc/asound/cards"), config)) return;
    std::vector<std::string> compiled;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) compiled.push_back(SDL_GetAudioDriver(i));
    SDL_SetHint(SDL_HINT_AUDIODRIVER, audioDriversWithoutAlsa(compiled).c_str());
}

std::string SdlDriverChoice::noDisplayMessage(const std::string& sdlError) {
    // Both variables must be missing for the first reason; with either one set, SDL's own error is
    // quoted if there is one.
    const std::string why = (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY"))
                                ? std::string("DISPLAY is not set")
                                : (sdlError.empty() ? std::string("it did not answer") : sdlError);
    return "no display to open a window on (" + why + "); run with --headless to play without one";
}

}  // namespace engine
