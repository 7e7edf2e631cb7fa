#pragma once
// Game controllers through SDL's game-controller mapping: opens each controller as it is
// plugged in (at start or any time later) and closes it when it goes, and turns their buttons
// and axes into platform pad events. SDL brings the community mappings and reads
// SDL_GAMECONTROLLERCONFIG; a mapping file (SDL's text format) adds more when it exists.
// A virtual controller (SDL's virtual joystick) stands in for a pad in scripts: it is mapped
// button for button, so its input takes the same way through SDL's mapping and this class.
// With virtualOnly (headless runs) real controllers on the machine are left alone.

#include <SDL.h>

#include <deque>
#include <map>
#include <string>

#include "platform/Platform.h"

namespace engine {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's controller support; false (said once) when it cannot start: no pads then.
    bool start(bool virtualOnly, const std::string& mappingFile);
    void stop();
    bool isStarted() const { return m_started; }

    // True when the event was a controller's; its pad events go to `out`.
    bool translate(const SDL_Event& event, std::deque<PlatformEvent>& out);
    // Takes SDL's controller events off its queue (a run with no window polls nothing else).
    void pump(std::deque<PlatformEvent>& out);

    bool virtualButton(PadButton button, bool down, std::string& error);
    bool virtualAxis(PadAxis axis, int value, std::string& error);

private:
    bool attachVirtual(std::string& error);
    void open(int deviceIndex);
    static void releaseAll(std::deque<PlatformEvent>& out);

    bool m_started = false;
    bool m_virtualOnly = false;
    std::map<SDL_JoystickID, SDL_GameController*> m_open;
    SDL_Joystick* m_virtual = nullptr;  // owned through its controller in m_open
    int m_virtualDevice = -1;
};

}  // namespace engine
