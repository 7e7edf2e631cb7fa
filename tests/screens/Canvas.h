#pragma once
// Something the screen tests draw the running scene into: SDL's software renderer on a
// surface (the renderer of every headless run and of the golden pictures), or a GPU renderer
// on a window of SDL's offscreen video driver (Mesa's EGL; what a player's window uses).

#include <memory>
#include <string>

#include "Picture.h"
#include "platform/sdl/SdlRenderer.h"

namespace screentest {

class Canvas {
public:
    static std::unique_ptr<Canvas> software(int pixelWidth, int pixelHeight);
    // SDL's GPU render driver named (the two a Linux window gets), or null with the reason in
    // `why` when it cannot be made.
    static std::unique_ptr<Canvas> gpu(int pixelWidth, int pixelHeight, const std::string& driver,
                                       std::string& why);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    engine::SdlRenderer& renderer() { return *m_renderer; }
    // SDL's name of the renderer ("software", "opengl", "opengles2").
    const std::string& name() const { return m_name; }

    // Draws the director's running scene at its scale factor, without stepping, and reads the
    // pixels back.
    SurfacePtr drawRunningScene();
    // Sends what was drawn and reads the pixels back; null when they cannot be read.
    SurfacePtr readPixels();

private:
    Canvas() = default;
    bool finish(int pixelWidth, int pixelHeight, std::string& why);

    SDL_Surface* m_surface = nullptr;  // software target
    SDL_Window* m_window = nullptr;    // GPU target
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
    std::string m_name;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace screentest
