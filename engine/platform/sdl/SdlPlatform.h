#pragma once
// The desktop / phone backend: a resizable SDL window with a GPU renderer (software when there
// is none), SDL_mixer audio. The mouse is touch 0, fingers are touches 1, 2, ... (their SDL ids
// mapped while down); SDL's synthetic mouse-from-touch and touch-from-mouse events are dropped
// so no touch arrives twice. F11 and Alt+Enter toggle fullscreen here and never reach the game.
// Background/Foreground are reported once per change of state. The keys the game knows
// (core/ControlNames.h) arrive as key events (Escape among them; the phone's back key stays
// Back), without the keyboard's repeats; the wheel as notches at the pointer; controllers
// through SdlGamepads, plugged in at any time.

#include <SDL.h>

#include <deque>
#include <map>
#include <memory>

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepads.h"

namespace engine {

class SdlRenderer;

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool init(const PlatformConfig& config) override;
    void shutdown() override;
    bool isHeadless() const override { return false; }
    int pixelWidth() const override { return m_width; }
    int pixelHeight() const override { return m_height; }
    Renderer& renderer() override;
    void setDesignScale(float pixelsPerPoint) override;
    void beginFrame() override;
    void presentFrame() override;
    bool saveScreenshot(const std::string& path) override;
    bool pollEvent(PlatformEvent& event) override;
    bool hasPendingEvent() override;
    bool waitForEvent(double seconds) override;
    bool takeRedrawRequest() override;
    double now() const override;
    void sleep(double seconds) override;
    void resizeTo(int pixelWidth, int pixelHeight) override;
    void toggleFullscreen() override;
    std::unique_ptr<AudioBackend> createAudio() override;
    bool virtualPadButton(PadButton button, bool down, std::string& error) override;
    bool virtualPadAxis(PadAxis axis, int value, std::string& error) override;

private:
    // Turns one SDL event into zero or more platform events on m_pending.
    void translate(const SDL_Event& e);
    void pushTouch(PlatformEventType type, int id, float x, float y);
    void translateKey(const SDL_KeyboardEvent& key);
    void setBackground(bool background);
    void refreshPixelSize();
    // Window coordinates to drawable pixels (they differ on high-DPI screens).
    float toPixelsX(float windowX) const;
    float toPixelsY(float windowY) const;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    int m_width = 0;
    int m_height = 0;
    bool m_mouseDown = false;
    bool m_background = false;
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFingerTouchId = 1;
    std::deque<PlatformEvent> m_pending;
    bool m_videoInitialised = false;
    bool m_redrawWanted = false;
    SdlGamepads m_pads;
};

}  // namespace engine
