#pragma once
// The backend for tests, scripts and benchmarks: no window, no X server, no sound card. Draws
// with SDL's software renderer into an ARGB8888 surface of the configured size; input comes
// from the caller (pollEvent reports events queued with pushEvent, and the virtual pad's once one
// is used; real controllers are never opened); audio is silent.

#include <deque>
#include <memory>

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepads.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    bool init(const PlatformConfig& config) override;
    void shutdown() override;
    bool isHeadless() const override { return true; }
    int pixelWidth() const override { return m_width; }
    int pixelHeight() const override { return m_height; }
    Renderer& renderer() override;
    SdlRenderer& sdlRenderer() { return *m_renderer; }
    void setDesignScale(float pixelsPerPoint) override;
    void beginFrame() override;
    void presentFrame() override;
    bool saveScreenshot(const std::string& path) override;
    bool pollEvent(PlatformEvent& event) override;
    bool hasPendingEvent() override;
    // Its events come from pushEvent() on this thread, so there is nothing to wait for.
    bool waitForEvent(double) override { return false; }
    bool takeRedrawRequest() override { return false; }
    void pushEvent(const PlatformEvent& event) { m_events.push_back(event); }
    double now() const override;
    void sleep(double seconds) override;
    void resizeTo(int pixelWidth, int pixelHeight) override;
    void toggleFullscreen() override {}
    std::unique_ptr<AudioBackend> createAudio() override;
    bool virtualPadButton(PadButton button, bool down, std::string& error) override;
    bool virtualPadAxis(PadAxis axis, int value, std::string& error) override;

    // The drawing surface (valid after init).
    SDL_Surface* surface() const { return m_surface; }

private:
    // A surface of this size with its software renderer; false (said once) when it cannot be made.
    bool makeSurface(int pixelWidth, int pixelHeight);

    int m_width = 0;
    int m_height = 0;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::deque<PlatformEvent> m_events;
    // Started at the first virtual pad input.
    SdlGamepads m_pads;
};

}  // namespace engine
