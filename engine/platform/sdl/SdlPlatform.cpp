/*
 * Opens a window with an SDL renderer and turns SDL's events into PlatformEvents. init() must
 * succeed before anything is drawn; shutdown() undoes it and also cleans up after a failed init().
 * Every translated event goes through m_pending, which pollEvent() empties before it asks SDL for
 * more, so order is kept. Positions are converted to output pixels on the way in, and m_width and
 * m_height follow the renderer's output, not the window's units.
 */
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/Log.h"
#include "platform/ScreenshotWriter.h"
#include "platform/SilentAudio.h"
#include "platform/sdl/SdlDriverChoice.h"
#include "platform/sdl/SdlMixerAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace engine {

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() {
    shutdown();
}

bool SdlPlatform::init(const PlatformConfig& config) {
    // A second init() starts from nothing, so no earlier window or subsystem start is left behind.
    shutdown();
    // SDL picks its video driver while the subsystem starts, so the choice has to be made before
    // that.
    SdlDriverChoice::restrictVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("%s", SdlDriverChoice::noDisplayMessage(SDL_GetError()).c_str());
        return false;
    }
    // Set as soon as SDL is up, so that the shutdown() on the failure paths below gives the
    // subsystem back even without a window.
    m_videoInitialised = true;
    // Batching is read when the renderer is created and scale quality when a texture is, so both
    // are set before either exists.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The back key on phones arrives as AC_Back only when SDL does not trap it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // SDL takes these as window units. On a screen with two pixels per unit, the default 960 by
    // 640 gives 1920 by 1280 output pixels, which is why the real size is read back from the
    // renderer below.
    const int w = config.pixelWidth > 0 ? config.pixelWidth : 960;
    const int h = config.pixelHeight > 0 ? config.pixelHeight : 640;
    m_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!m_window) {
        Log::error("window could not be opened: %s", SDL_GetError());
        shutdown();
        return false;
    }
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The second try drops both demands, acceleration and vsync, so a machine without a usable GPU
    // driver still gets a picture.
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        Log::error("no renderer for the window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    SDL_GetRendererOutputSize(m_sdlRenderer, &m_width, &m_height);
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_width, m_height);
    // The result is not checked: without controller support the game still runs on keyboard, mouse
    // and touch.
    m_pads.start(false, config.padMappingFile);
    return true;
}

// Takes things down in the reverse order of init(): m_renderer draws through m_sdlRenderer, which
// draws into m_window. Each step checks or resets its own state, so this may run twice or on a
// half-finished init().
void SdlPlatform::shutdown() {
    m_pads.stop();
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_videoInitialised = false;
}

// Needs a successful init(), as do setDesignScale(), beginFrame() and presentFrame(): m_renderer
// is null before it and after shutdown().
Renderer& SdlPlatform::renderer() {
    return *m_renderer;
}
void SdlPlatform::setDesignScale(float pixelsPerPoint) {
    m_renderer->setDesignScale(pixelsPerPoint);
}
void SdlPlatform::beginFrame() {
    m_renderer->beginFrame();
}

void SdlPlatform::presentFrame() {
    // Drawing still held back by m_renderer has to reach SDL before the present, or it would miss
    // this frame.
    m_renderer->flush();
    SDL_RenderPresent(m_sdlRenderer);
}

// Takes what has been drawn so far, so call it before presentFrame(): SDL does not promise the
// back buffer's contents after a present. Before init() it returns false.
bool SdlPlatform::saveScreenshot(const std::string& path) {
    if (!m_renderer) return false;
    m_renderer->flush();
    return writeRendererPng(m_sdlRenderer, m_width, m_height, path);
}

void SdlPlatform::refreshPixelSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    // A zero size keeps the last good one. An unchanged size is dropped, so several SDL events
    // about one resize, or a direct call followed by its event, queue a single Resize.
    if (w <= 0 || h <= 0 || (w == m_width && h == m_height)) return;
    m_width = w;
    m_height = h;
    // The renderer gets the new size before the application can read the Resize event and draw for
    // it.
    m_renderer->setOutputSize(w, h);
    PlatformEvent e;
    e.type = PlatformEventType::Resize;
    e.width = w;
    e.height = h;
    m_pending.push_back(e);
}

// Scales by output pixels per window unit: in a window 960 units wide with 1920 pixels, 100
// becomes 200. The window size is asked for on each call, and a width of 0 returns the input
// unchanged.
float SdlPlatform::toPixelsX(float windowX) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    return ww > 0 ? windowX * static_cast<float>(m_width) / ww : windowX;
}

float SdlPlatform::toPixelsY(float windowY) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    return wh > 0 ? windowY * static_cast<float>(m_height) / wh : windowY;
}

// Mouse and fingers share this path; the mouse always uses id 0.
void SdlPlatform::pushTouch(PlatformEventType type, int id, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.touchId = id;
    e.x = x;
    e.y = y;
    m_pending.push_back(e);
}

void SdlPlatform::setBackground(bool background) {
    // SDL often reports one change several times, such as minimised and focus lost, or will enter
    // and did enter. Only the first switches the state and queues an event.
    if (background == m_background) return;
    m_background = background;
    // The application cancels every touch on the way out; releases may never reach us.
    if (background) {
        // Later moves and releases of these touches then match nothing in translate() and are
        // dropped, until a new press begins.
        m_mouseDown = false;
        m_fingers.clear();
    }
    PlatformEvent e;
    e.type = background ? PlatformEventType::Background : PlatformEventType::Foreground;
    m_pending.push_back(e);
}

void SdlPlatform::translateKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    const bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    // Auto-repeat is dropped first, so holding F11 toggles once and a held key gives one down
    // event.
    if (k.repeat) return;
    // Checked ahead of the table so that Alt+Return does not also arrive as Key::Return. The
    // release is swallowed too, unless Alt was let go first.
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (k.type == SDL_KEYDOWN) toggleFullscreen();
        return;
    }
    if (key == SDLK_AC_BACK) {
        // Back is a single event at the press; its release is consumed silently.
        if (k.type == SDL_KEYDOWN) {
            PlatformEvent b;
            b.type = PlatformEventType::Back;
            m_pending.push_back(b);
        }
        return;
    }
    struct KeyPair {
        SDL_Keycode sdl;
        Key key;
    };
    // Matched by keycode, so the letters follow the keyboard layout rather than the key's place.
    // Both Enter keys give Key::Return, and a key without a row is dropped.
    static const KeyPair kKeys[] = {
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_a, Key::A},
        {SDLK_d, Key::D},
        {SDLK_w, Key::W},
        {SDLK_s, Key::S},
        {SDLK_b, Key::B},
        {SDLK_p, Key::P},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_TAB, Key::Tab},
        {SDLK_ESCAPE, Key::Escape},
    };
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl != key) continue;
        PlatformEvent e;
        e.type = PlatformEventType::Key;
        e.code = static_cast<int>(pair.key);
        e.down = k.type == SDL_KEYDOWN;
        m_pending.push_back(e);
        return;
    }
}

void SdlPlatform::translate(const SDL_Event& e) {
    // Pads come first and claim their events even when nothing results. One SDL event may add
    // none, one or, for a pulled pad, 13 entries to m_pending.
    if (m_pads.translate(e, m_pending)) return;
    switch (e.type) {
        case SDL_QUIT: {
            PlatformEvent q;
            q.type = PlatformEventType::Quit;
            m_pending.push_back(q);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // A press while we think the button is down means its release went elsewhere; the
            // dispatcher ends the stale touch when the new one begins.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = true;
            pushTouch(PlatformEventType::TouchBegan, 0, toPixelsX(e.button.x), toPixelsY(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the button is held, as a touch has no hovering state.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            pushTouch(PlatformEventType::TouchMoved, 0, toPixelsX(e.motion.x), toPixelsY(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                break;
            m_mouseDown = false;
            pushTouch(PlatformEventType::TouchEnded, 0, toPixelsX(e.button.x), toPixelsY(e.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger positions come as fractions of the window, so they scale straight to pixels:
            // 0.25 of 1920 is 480.
            const float x = e.tfinger.x * m_width;
            const float y = e.tfinger.y * m_height;
            auto found = m_fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (found != m_fingers.end()) break;
                // Each press gets a new id, because SDL's finger ids are 64-bit and may be used
                // again for a later finger.
                const int id = m_nextFingerTouchId++;
                if (m_nextFingerTouchId <= 0) m_nextFingerTouchId = 1;
                m_fingers[e.tfinger.fingerId] = id;
                pushTouch(PlatformEventType::TouchBegan, id, x, y);
            } else if (found != m_fingers.end()) {
                // Only fingers whose press was recorded get here, so a touch cleared by
                // setBackground() sends no stray move or end.
                if (e.type == SDL_FINGERMOTION) {
                    pushTouch(PlatformEventType::TouchMoved, found->second, x, y);
                } else {
                    pushTouch(PlatformEventType::TouchEnded, found->second, x, y);
                    m_fingers.erase(found);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKey(e.key);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) break;
            PlatformEvent w;
            w.type = PlatformEventType::Wheel;
            // With flipped scrolling SDL reports the opposite sign; negating it gives one meaning
            // for both settings, so a flipped -1 becomes 1.
            w.value = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            // The pointer's place comes from SDL's mouse state in window units, hence the
            // conversion.
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            w.x = toPixelsX(static_cast<float>(mx));
            w.y = toPixelsY(static_cast<float>(my));
            m_pending.push_back(w);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
#ifndef __EMSCRIPTEN__
                // In a page only its visibility counts, and WebPage handles that at once: focus
                // moves to the address bar while the game is still in plain view.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setBackground(false);
                    break;
#endif
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    refreshPixelSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // Kept as a flag rather than an event, so many exposures before
                    // takeRedrawRequest() ask for one redraw.
                    m_redrawWanted = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            // After a reset SDL's render targets, and on a device reset its textures too, have
            // lost their contents, so the picture must also be drawn again.
            m_renderer->deviceReset();
            m_redrawWanted = true;
            break;
        default:
            break;
    }
}

// SDL's queue is read only until one event translates into something; the rest waits there for
// later calls.
bool SdlPlatform::pollEvent(PlatformEvent& event) {
    SDL_Event e;
    while (m_pending.empty() && SDL_PollEvent(&e)) translate(e);
    if (m_pending.empty()) return false;
    event = m_pending.front();
    m_pending.pop_front();
    return true;
}

// Takes events off SDL's queue as pollEvent() does, but leaves the result in m_pending, so asking
// loses nothing.
bool SdlPlatform::hasPendingEvent() {
    SDL_Event e;
    while (m_pending.empty() && SDL_PollEvent(&e)) translate(e);
    return !m_pending.empty();
}

// Returns true after a timeout as well, so the caller still has to poll to learn whether anything
// came.
bool SdlPlatform::waitForEvent(double seconds) {
    if (hasPendingEvent()) return true;
    // A null event leaves the woken event queued for pollEvent().
    const int milliseconds = static_cast<int>(std::max(0.0, std::min(seconds, 1.0)) * 1000.0 + 0.5);
    // The wait is held between 0 and 1 second and rounded to whole milliseconds: 0.0166 waits 17
    // ms, 5 waits 1000 ms.
    SDL_WaitEventTimeout(nullptr, milliseconds);
    return true;
}

bool SdlPlatform::takeRedrawRequest() {
    // Reading clears the request, so each one is answered once.
    const bool wanted = m_redrawWanted;
    m_redrawWanted = false;
    return wanted;
}

double SdlPlatform::now() const {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set. Its zero point is arbitrary, so
    // only differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SdlPlatform::resizeTo(int pixelWidth, int pixelHeight) {
    if (!m_window || pixelWidth <= 0 || pixelHeight <= 0) return;
    if (pixelWidth == m_width && pixelHeight == m_height) return;
    // The window is sized in its own units, which differ from pixels on a high-density screen.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // Units per pixel at the present size: 960 units showing 1920 pixels give 0.5, so a request
    // for 1280 pixels sets 640 units. An unknown size falls back to 1.
    const double unitsX = m_width > 0 && ww > 0 ? static_cast<double>(ww) / m_width : 1.0;
    const double unitsY = m_height > 0 && wh > 0 ? static_cast<double>(wh) / m_height : 1.0;
    SDL_SetWindowSize(m_window, std::max(1, static_cast<int>(pixelWidth * unitsX + 0.5)),
                      std::max(1, static_cast<int>(pixelHeight * unitsY + 0.5)));
    // Applies the new size without waiting for SDL's event; if the window changes later, that
    // event calls this again.
    refreshPixelSize();
}

void SdlPlatform::toggleFullscreen() {
    if (!m_window) return;
    // The desktop fullscreen flag includes the plain fullscreen bit, so either kind counts as full
    // and is left.
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshPixelSize();
}

// The press is not queued here: it reaches the caller through SDL's queue at a later pollEvent().
bool SdlPlatform::virtualPadButton(PadButton button, bool down, std::string& error) {
    return m_pads.virtualButton(button, down, error);
}

bool SdlPlatform::virtualPadAxis(PadAxis axis, int value, std::string& error) {
    return m_pads.virtualAxis(axis, value, error);
}

std::unique_ptr<AudioBackend> SdlPlatform::createAudio() {
    // Must precede the open, which starts SDL's audio and with it the driver. When that returns
    // null, the silent backend takes over, so the caller gets an object either way.
    SdlDriverChoice::restrictAudioDrivers();
    if (auto mixer = SdlMixerAudio::open()) return mixer;
    return std::make_unique<SilentAudio>();
}

}  // namespace engine
