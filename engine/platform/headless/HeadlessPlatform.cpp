/*
 * Draws in software into an SDL surface in memory, with SdlRenderer collecting the draws on top of
 * SDL's own renderer. init() and resizeTo() both tear down through shutdown() and build through
 * makeSurface(), so the surface and the two renderers come and go together. Events come only from
 * the controllers in m_pads, through the m_events queue.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "base/Log.h"
#include "platform/ScreenshotWriter.h"
#include "platform/SilentAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() = default;
HeadlessPlatform::~HeadlessPlatform() {
    shutdown();
}

bool HeadlessPlatform::init(const PlatformConfig& config) {
    shutdown();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Each dimension falls back separately: 0 by 720 becomes 960 by 720.
    return makeSurface(config.pixelWidth > 0 ? config.pixelWidth : 960,
                       config.pixelHeight > 0 ? config.pixelHeight : 640);
}

void HeadlessPlatform::resizeTo(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || (pixelWidth == m_width && pixelHeight == m_height)) return;
    if (!m_renderer) return;
    // Read before shutdown() destroys the renderer that holds it; the replacement gets it back
    // only if it could be made.
    const float scale = m_renderer->designScale();
    // The renderer lets go of its copies of the textures before its SDL renderer goes.
    shutdown();
    if (makeSurface(pixelWidth, pixelHeight)) m_renderer->setDesignScale(scale);
}

bool HeadlessPlatform::makeSurface(int pixelWidth, int pixelHeight) {
    m_width = pixelWidth;
    m_height = pixelHeight;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    // One check covers both failures: without a surface m_sdlRenderer keeps the null that
    // shutdown() left, which is why callers run shutdown() first.
    if (!m_sdlRenderer) {
        Log::error("headless renderer could not be made: %s", SDL_GetError());
        shutdown();
        return false;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_width, m_height);
    return true;
}

// Releases in reverse order of creation: SdlRenderer uses the SDL renderer, which in turn draws
// into the surface. The pointers are nulled, so a second call, such as the destructor's after an
// explicit shutdown, frees nothing twice.
void HeadlessPlatform::shutdown() {
    m_pads.stop();
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

Renderer& HeadlessPlatform::renderer() {
    return *m_renderer;
}
void HeadlessPlatform::setDesignScale(float pixelsPerPoint) {
    m_renderer->setDesignScale(pixelsPerPoint);
}
void HeadlessPlatform::beginFrame() {
    m_renderer->beginFrame();
}

void HeadlessPlatform::presentFrame() {
    m_renderer->flush();
    SDL_RenderPresent(m_sdlRenderer);
}

bool HeadlessPlatform::saveScreenshot(const std::string& path) {
    if (!m_renderer) return false;
    // Draws still waiting in the renderer must reach the surface before its pixels are read back.
    m_renderer->flush();
    return writeRendererPng(m_sdlRenderer, m_width, m_height, path);
}

bool HeadlessPlatform::hasPendingEvent() {
    if (m_events.empty()) m_pads.pump(m_events);
    return !m_events.empty();
}

bool HeadlessPlatform::pollEvent(PlatformEvent& event) {
    // The controllers are asked only once the queue has run dry, so events already waiting go out
    // first, in order.
    if (m_events.empty()) m_pads.pump(m_events);
    if (m_events.empty()) return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

double HeadlessPlatform::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HeadlessPlatform::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool HeadlessPlatform::virtualPadButton(PadButton button, bool down, std::string& error) {
    // Controller support starts with the first virtual input, so runs that use none do not start
    // it here.
    if (!m_pads.isStarted() && !m_pads.start(true, "")) {
        error = "game controllers are not available";
        return false;
    }
    return m_pads.virtualButton(button, down, error);
}

bool HeadlessPlatform::virtualPadAxis(PadAxis axis, int value, std::string& error) {
    if (!m_pads.isStarted() && !m_pads.start(true, "")) {
        error = "game controllers are not available";
        return false;
    }
    return m_pads.virtualAxis(axis, value, error);
}

std::unique_ptr<AudioBackend> HeadlessPlatform::createAudio() {
    return std::make_unique<SilentAudio>();
}

}  // namespace engine
