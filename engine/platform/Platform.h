#pragma once
// The backend the application runs on: a window (or an offscreen surface), its renderer, input
// events, a monotonic clock and the audio device. Two implementations: sdl/ (a real window, GPU
// renderer where there is one) and headless/ (no display, no sound card, software rendering).
//
// Ownership: the platform owns its renderer; renderer() is valid between a successful init()
// and shutdown(). createAudio() hands the caller a new audio backend (usually installed into
// AudioEngine). Event positions are window PIXELS, origin top-left, y down; the director maps
// them to design points.

#include <memory>
#include <string>

#include "core/ControlNames.h"

namespace engine {

class AudioBackend;
class Renderer;

struct PlatformConfig {
    int pixelWidth = 960;
    int pixelHeight = 640;
    bool fullscreen = false;
    std::string title;  // the window's title
    // Extra game-controller mappings (SDL's text format), read when the file exists.
    std::string padMappingFile;
};

enum class PlatformEventType {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
    Back,        // Escape or the system back key
    Background,  // minimised, focus lost, the system sent the app away
    Foreground,  // restored or focus regained
    Quit,
    Resize,     // new pixel size in width / height
    Key,        // code: a Key; down
    PadButton,  // code: a PadButton; down (any connected controller)
    PadAxis,    // code: a PadAxis; value
    Wheel,      // value: notches, positive away from the user; x, y: the pointer
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    int touchId = 0;  // the mouse is touch 0; fingers carry their own ids
    float x = 0.f;    // pixels, y down
    float y = 0.f;
    int width = 0;  // Resize only
    int height = 0;
    int code = 0;  // Key, PadButton, PadAxis
    bool down = false;
    int value = 0;  // PadAxis, Wheel
};

class Platform {
public:
    // The headless backend for tests, scripts and benchmarks, else the SDL window backend.
    static std::unique_ptr<Platform> create(bool headless);

    virtual ~Platform() = default;

    // False (with one message on stderr) when the window or renderer cannot be made.
    virtual bool init(const PlatformConfig& config) = 0;
    virtual void shutdown() = 0;
    virtual bool isHeadless() const = 0;

    // Size of what is drawn into, in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    virtual Renderer& renderer() = 0;
    // Pixels per design point; the renderer maps design points through it (and flips y).
    virtual void setDesignScale(float pixelsPerPoint) = 0;

    // Clears to black and starts collecting draws.
    virtual void beginFrame() = 0;
    // Flushes the draws and shows the frame.
    virtual void presentFrame() = 0;
    // Writes what has been drawn since beginFrame() to a PNG at a file-system path. Call it
    // before presentFrame(). False with a message on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // Next pending event; false when there is none. Never blocks.
    virtual bool pollEvent(PlatformEvent& event) = 0;
    // True when pollEvent() would hand out an event now. Never blocks, consumes nothing.
    virtual bool hasPendingEvent() = 0;
    // Blocks until an event is pending or `seconds` have passed, whichever comes first; any
    // window-system event wakes it (the caller asks hasPendingEvent() again). False, at once,
    // when this platform cannot wait for its events (the caller then sleeps instead).
    virtual bool waitForEvent(double seconds) = 0;
    // True once after the window system lost what was shown (the window was uncovered, the
    // device reset): a screen that is not redrawing must draw its last frame again.
    virtual bool takeRedrawRequest() = 0;

    // Monotonic seconds since an arbitrary start.
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;

    // F11 and Alt+Enter do this inside the window backend; headless ignores it.
    virtual void toggleFullscreen() = 0;
    // Makes what is drawn into this many pixels (a script's or a replay's resize; a size the
    // platform already has does nothing). Headless remakes its surface; a window asks its
    // system for the size, and reports the size it really got as a Resize event if it differs.
    virtual void resizeTo(int pixelWidth, int pixelHeight) = 0;

    // A controller made in software through SDL's virtual joysticks (scripts use it): its
    // buttons and axes come back from pollEvent as a real pad's do, through the same mapping.
    // False with the reason when SDL cannot make one.
    virtual bool virtualPadButton(PadButton button, bool down, std::string& error) = 0;
    virtual bool virtualPadAxis(PadAxis axis, int value, std::string& error) = 0;

    // An audio backend for this platform: SDL_mixer when the device opens, else a silent
    // recording backend (said once on stderr). Headless always records.
    virtual std::unique_ptr<AudioBackend> createAudio() = 0;
};

}  // namespace engine
