/*
 * Builds an SDL renderer over either a memory surface or a hidden window, wraps it in the engine's
 * renderer and hands back what was drawn as pictures. Both factories fill in a bare object and end
 * in finish(), which checks the renderer, records its name and size and creates the wrapper. When
 * a step fails the caller gets null, and the destructor frees whatever had been made by then. A
 * picture needs beginFrame(), the drawing and then readPixels(), in that order.
 */
#include "Canvas.h"

#include "core/Director.h"

namespace screentest {

// A missing surface leaves m_sdl null, so finish() turns down both failures at once. The reason it
// writes is dropped here, and the caller sees just null.
std::unique_ptr<Canvas> Canvas::software(int pixelWidth, int pixelHeight) {
    std::unique_ptr<Canvas> canvas(new Canvas());
    canvas->m_surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas->m_surface) canvas->m_sdl = SDL_CreateSoftwareRenderer(canvas->m_surface);
    std::string why;
    return canvas->finish(pixelWidth, pixelHeight, why) ? std::move(canvas) : nullptr;
}

std::unique_ptr<Canvas> Canvas::gpu(int pixelWidth, int pixelHeight, const std::string& driver,
                                    std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no video driver: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Canvas> canvas(new Canvas());
    canvas->m_window = SDL_CreateWindow("flak screen test", 0, 0, pixelWidth, pixelHeight, SDL_WINDOW_HIDDEN);
    if (!canvas->m_window) {
        why = std::string("no window on the \"") +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") +
              "\" video driver: " + SDL_GetError();
        return nullptr;
    }
    // SDL_CreateRenderer takes an index, so the name is looked up first. An index of -1 would let
    // SDL pick a driver itself, which is why an unknown name has to stop here.
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
    }
    if (index < 0) {
        why = "SDL has no \"" + driver + "\" render driver";
        return nullptr;
    }
    canvas->m_sdl = SDL_CreateRenderer(canvas->m_window, index, SDL_RENDERER_ACCELERATED);
    if (!canvas->finish(pixelWidth, pixelHeight, why)) {
        why = "\"" + driver + "\": " + why;
        return nullptr;
    }
    return canvas;
}

bool Canvas::finish(int pixelWidth, int pixelHeight, std::string& why) {
    SDL_RendererInfo info;
    if (!m_sdl || SDL_GetRendererInfo(m_sdl, &info) != 0) {
        why = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    m_name = info.name;
    int w = pixelWidth, h = pixelHeight;
    // A window's output can differ from the size asked for, while a surface has exactly the size
    // it was made with.
    if (m_window) SDL_GetRendererOutputSize(m_sdl, &w, &h);
    if (w != pixelWidth || h != pixelHeight) {
        why = "the window is " + std::to_string(w) + "x" + std::to_string(h) + " pixels, not " +
              std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight);
        return false;
    }
    m_width = w;
    m_height = h;
    m_renderer = std::make_unique<engine::SdlRenderer>(m_sdl, w, h);
    // Every picture is drawn by both canvases in turn.
    m_renderer->setKeepsPixels(true);
    return true;
}

Canvas::~Canvas() {
    // The wrapper was built on m_sdl and goes first; the SDL renderer then goes before the window
    // or surface it draws to.
    m_renderer.reset();
    if (m_sdl) SDL_DestroyRenderer(m_sdl);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_surface) SDL_FreeSurface(m_surface);
}

SurfacePtr Canvas::drawRunningScene() {
    engine::Director* director = engine::Director::getInstance();
    m_renderer->setDesignScale(director->getScaleFactor());
    m_renderer->beginFrame();
    director->drawScene(*m_renderer);
    return readPixels();
}

SurfacePtr Canvas::readPixels() {
    // Without the flush, quads the wrapper still holds would be missing from the picture.
    m_renderer->flush();
    SurfacePtr picture = makePicture(m_width, m_height);
    if (!picture ||
        SDL_RenderReadPixels(m_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0)
        return nullptr;
    // What a player sees is opaque, whatever alpha the renderer left in its target.
    auto* pixels = static_cast<uint32_t*>(picture->pixels);
    // The pitch is in bytes, so a quarter of it is the step between rows in pixels.
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) pixels[y * (picture->pitch / 4) + x] |= 0xff000000u;
    return picture;
}

}  // namespace screentest
