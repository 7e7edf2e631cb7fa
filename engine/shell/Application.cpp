#include "shell/Application.h"

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "base/AppDescription.h"
#include "base/AutoreleasePool.h"
#include "base/Digest.h"
#include "base/Log.h"
#include "base/PlayerNotices.h"
#include "base/Random.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/ScreenShape.h"
#include "core/TouchDispatcher.h"
#include "media/PicturePreloader.h"
#include "media/Texture.h"
#include "platform/AudioBackend.h"
#include "platform/AudioEngine.h"
#include "platform/Platform.h"
#include "script/NodeInspector.h"
#include "script/ScriptRunner.h"
#include "shell/SessionReplay.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"
#include "store/StoragePaths.h"

#ifdef __EMSCRIPTEN__
#include "shell/web/WebPage.h"
#endif

namespace engine {

namespace {

constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 640;
// More still steps ahead than any wait covers: "until an input arrives".
constexpr int64_t kStillForever = int64_t(1) << 30;

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// The first application made stays the live one until it goes.
Application::Application(const AppDescription& description) {
    AppDescription::install(description);
    if (!current()) makeCurrent(this);
}

Application::~Application() {
    shutdown();
}

Application* Application::getInstance() {
    return current();
}

void Application::setTimeSource(TimeSource* source) {
    m_loop.setTimeSource(source);
}

void Application::seedRandomGenerator() {
    Random::instance().seed(m_options.hasSeed ? m_options.seed : static_cast<uint32_t>(std::time(nullptr)));
}

bool Application::start(const LaunchOptions& options) {
    shutdown();
    m_options = options;
    // A recording must name its seed, so one is picked here rather than inside the game.
    if (!options.recordPath.empty() && !options.hasSeed) {
        m_options.hasSeed = true;
        m_options.seed = static_cast<uint32_t>(std::time(nullptr));
    }
    m_stepsRun = 0;
    m_loop.forgetStillScreen();
    m_background = false;
    m_quit = false;
    m_startFailureStatus = 1;

    if (!options.frameTimesPath.empty()) {
        std::string error;
        if (!m_frameTimes.open(options.frameTimesPath, error)) {
            Log::error("%s", error.c_str());
            return false;
        }
    }

    // What the player is told about this session starts afresh.
    PlayerNotices::instance().clear();
    const std::string assets = StoragePaths::assetRoot(options.assetsDir);
    FileUtils::instance().setAssetRoot(assets);
    if (!isDirectory(assets)) {
        Log::warn("asset directory %s not found; images and sounds will be missing (use --assets DIR)",
                  assets.c_str());
        PlayerNotices::instance().post(PlayerNotices::Kind::AssetsMissing);
    }
    // open() sets a malformed profile aside, or leaves an unreadable one alone and turns saving
    // off; either way the game starts on defaults and stderr says why.
    KeyValueStore::instance().open(StoragePaths::profilePath(StoragePaths::dataDirectory(options.dataDir)));
    const std::string refusal = checkLaunchOptions(options);
    if (!refusal.empty()) {
        Log::error("%s", refusal.c_str());
        m_startFailureStatus = 2;
        return false;
    }
    const std::string startProfile = KeyValueStore::instance().encoded();

    m_platform = Platform::create(options.headless);
    PlatformConfig config;
    config.pixelWidth = options.windowWidth > 0 ? options.windowWidth : kDefaultWidth;
    config.pixelHeight = options.windowHeight > 0 ? options.windowHeight : kDefaultHeight;
    config.fullscreen = options.fullscreen;
    config.padMappingFile = StoragePaths::dataDirectory(options.dataDir) + "/gamecontrollerdb.txt";
    const AppDescription& app = AppDescription::current();
    config.title = app.title.empty() ? app.name : app.title;
    if (!m_platform->init(config)) {
        m_platform.reset();
        return false;
    }
    AudioEngine::instance().setBackend(m_platform->createAudio());
    // A drawn screen's pictures go to its GPU as they are installed (reset() forgets it).
    if (!m_platform->isHeadless()) PicturePreloader::instance().setRenderer(&m_platform->renderer());

    // Pictures drawn for this screen's shape and density, chosen before the first is loaded.
    ScreenShape::fit(m_platform->pixelWidth(), m_platform->pixelHeight());
    if (!m_options.recordPath.empty() && !startRecording(startProfile)) {
        m_startFailureStatus = 2;
        shutdown();
        return false;
    }
    seedRandomGenerator();
    m_started = true;
    if (!applicationDidFinishLaunching()) {
        Log::error("the game failed to start");
        shutdown();
        return false;
    }
    // What the first screen decoded came before the first frame.
    m_decodedLogged = Texture::decodeCount();
    // The game may seed from the clock itself; a given --seed must still make the run replayable.
    if (m_options.hasSeed) Random::instance().seed(m_options.seed);
    updateDesignScale();
    m_loop.restartClock();
    return true;
}

void Application::shutdown() {
    m_frameTimes.close();
    // The worker decodes with the image library the platform is about to close.
    PicturePreloader::instance().reset();
    PicturePreloader::instance().setRenderer(nullptr);
    if (!m_platform) return;
    // Scenes hold textures of the platform's renderer: they must go before the renderer does.
    Director::getInstance()->reset();
    AudioEngine::instance().setBackend(nullptr);
    m_platform->shutdown();
    m_platform.reset();
    m_started = false;
}

void Application::updateDesignScale() {
    if (m_platform) m_platform->setDesignScale(Director::getInstance()->getScaleFactor());
}

bool Application::isRunning() const {
    return m_started && !m_quit && !Director::getInstance()->hasEnded();
}

bool Application::mayStep() const {
    return !m_background && Director::getInstance()->isAnimating();
}

void Application::handleEvent(const PlatformEvent& event) {
    const Vec2 point = Director::getInstance()->convertPixelToDesign(Vec2(event.x, event.y));
    using Kind = InputEvent::Kind;
    auto touch = [&](Kind kind) { deliver(InputEvent::touch(kind, event.touchId, point.x, point.y)); };
    switch (event.type) {
        case PlatformEventType::TouchBegan:
            touch(Kind::Press);
            break;
        case PlatformEventType::TouchMoved:
            touch(Kind::Move);
            break;
        case PlatformEventType::TouchEnded:
            touch(Kind::Release);
            break;
        case PlatformEventType::TouchCancelled:
            touch(Kind::Cancel);
            break;
        case PlatformEventType::Back:
            deliver(InputEvent::of(Kind::Back));
            break;
        case PlatformEventType::Background:
            deliver(InputEvent::of(Kind::Background));
            break;
        case PlatformEventType::Foreground:
            deliver(InputEvent::of(Kind::Foreground));
            break;
        case PlatformEventType::Quit:
            deliver(InputEvent::of(Kind::Quit));
            break;
        case PlatformEventType::Key:
            if (event.code >= 0 && event.code < static_cast<int>(Key::Count))
                deliver(InputEvent::key(static_cast<Key>(event.code), event.down));
            break;
        case PlatformEventType::PadButton:
            if (event.code >= 0 && event.code < static_cast<int>(PadButton::Count))
                deliver(InputEvent::padButton(static_cast<PadButton>(event.code), event.down));
            break;
        case PlatformEventType::PadAxis:
            if (event.code >= 0 && event.code < static_cast<int>(PadAxis::Count))
                deliver(InputEvent::padAxis(static_cast<PadAxis>(event.code), event.value));
            break;
        case PlatformEventType::Wheel:
            deliver(InputEvent::wheel(point.x, point.y, event.value));
            break;
        case PlatformEventType::Resize:
            if (event.width > 0 && event.height > 0) {
                InputEvent resize = InputEvent::of(Kind::Resize);
                resize.width = event.width;
                resize.height = event.height;
                deliver(resize);
            }
            break;
    }
}

void Application::deliver(const InputEvent& event) {
    m_recording.input(m_stepsRun, event);
    apply(event);
}

void Application::apply(const InputEvent& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    const Vec2 point(event.x, event.y);
    switch (event.kind) {
        case InputEvent::Kind::Press:
            // A finger or a click takes over from the keys: the focus hides.
            director->getControls()->touched();
            touches->touchBegan(event.touchId, point);
            break;
        case InputEvent::Kind::Move:
            touches->touchMoved(event.touchId, point);
            break;
        case InputEvent::Kind::Release:
            touches->touchEnded(event.touchId, point);
            break;
        case InputEvent::Kind::Cancel:
            touches->touchCancelled(event.touchId, point);
            break;
        case InputEvent::Kind::Back:
            touches->dispatchBackKey();
            break;
        case InputEvent::Kind::Background:
            enterBackgroundNow();
            break;
        case InputEvent::Kind::Foreground:
            enterForegroundNow();
            break;
        case InputEvent::Kind::Seed:
            Random::instance().seed(event.seed);
            break;
        case InputEvent::Kind::Resize:
            applyWindowSize(event.width, event.height);
            break;
        case InputEvent::Kind::Quit:
            m_quit = true;
            break;
        case InputEvent::Kind::Key:
        case InputEvent::Kind::PadButton:
        case InputEvent::Kind::PadAxis:
        case InputEvent::Kind::Wheel:
            director->getControls()->handle(event);
            break;
    }
}

void Application::applyWindowSize(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    if (m_platform) m_platform->resizeTo(pixelWidth, pixelHeight);
    ScreenShape::fit(pixelWidth, pixelHeight);
    updateDesignScale();
}

void Application::pollEvents() {
    PlatformEvent event;
    while (m_platform && m_platform->pollEvent(event)) handleEvent(event);
}

void Application::step(bool draw) {
    const int64_t started = m_frameTimes.isOpen() ? m_steadyTime.nowNanoseconds() : 0;
    pollEvents();
    if (!mayStep() || !isRunning()) return;
    m_stillInterrupted = false;
    beforeStep();
    // The pilot's inputs count as this step's events: one that ends the game or sends it away
    // stops the step, as a replay of them will.
    if (!mayStep() || !isRunning()) return;
    Director* director = Director::getInstance();
    // Pictures decoded ahead go into the cache (and to the GPU) between frames, a few at a time.
    // A catch-up step of a drawn screen leaves them to the drawn step after it: installed without
    // their GPU copy they would keep their pixels until first drawn, which for many is never.
    if (draw)
        PicturePreloader::instance().install(&m_platform->renderer(), kInstallBudgetMicros);
    else if (m_platform->isHeadless())
        PicturePreloader::instance().install(nullptr, kInstallBudgetMicros);
    const int64_t stepping = m_frameTimes.isOpen() ? m_steadyTime.nowNanoseconds() : 0;
    if (draw) {
        m_platform->beginFrame();
        director->runFrame(&m_platform->renderer());
        m_platform->presentFrame();
    } else {
        director->runFrame(nullptr);
    }
    ++m_stepsRun;
    if (m_frameTimes.isOpen()) {
        // Events (touch handlers build screens) count as step; clearing and presenting as draw.
        const int64_t whole = m_steadyTime.nowNanoseconds() - stepping;
        const Director::FrameCost& cost = director->lastFrameCost();
        const int64_t stepNanos = cost.stepNanos + (stepping - started);
        const int64_t drawNanos = draw ? whole - cost.stepNanos : 0;
        const uint64_t decoded = Texture::decodeCount();
        m_frameTimes.record(director->getTotalFrames(), director->getRunningScene(), stepNanos / 1000.0,
                            drawNanos / 1000.0, decoded - m_decodedLogged);
        m_decodedLogged = decoded;
    }
    m_recording.stepped(m_stepsRun, [this] { return sceneDigest(); });
}

void Application::stepFrame() {
    // Nobody sees a headless frame unless it is captured, and software drawing is nearly all of
    // a headless step's cost; saveScreenshot() draws the current state when it is asked for.
    if (m_platform) step(!m_platform->isHeadless() || m_frameTimes.isOpen());
}

int64_t Application::stillStepsAhead() {
    const PicturePreloader& preloader = PicturePreloader::instance();
    if (drivesEveryStep() || preloader.pending() > 0 || preloader.uploadsPending() > 0) return 0;
    if (m_platform->hasPendingEvent()) return 0;
    int64_t ahead = std::min<int64_t>(Director::getInstance()->stillFramesAhead(), kStillForever);
    if (m_options.frames >= 0) ahead = std::min<int64_t>(ahead, m_options.frames - m_stepsRun);
    return std::max<int64_t>(0, ahead);
}

void Application::skipStillSteps(int64_t steps) {
    Director* director = Director::getInstance();
    while (steps > 0) {
        // A recording checks the scene every kCheckInterval steps, still ones included.
        const int64_t chunk = m_recording.stepsBeforeCheck(m_stepsRun, steps);
        director->skipStillFrames(static_cast<unsigned>(chunk));
        if (m_frameTimes.isOpen()) {
            const uint64_t last = director->getTotalFrames();
            for (uint64_t frame = last - chunk + 1; frame <= last; ++frame)
                m_frameTimes.recordStill(frame, director->getRunningScene());
        }
        m_stepsRun += chunk;
        steps -= chunk;
        m_recording.stepped(m_stepsRun, [this] { return sceneDigest(); });
    }
}

void Application::redrawStillFrame() {
    m_platform->beginFrame();
    Director::getInstance()->drawScene(m_platform->renderer());
    m_platform->presentFrame();
}

int64_t Application::runLoopPass() {
    return m_loop.pass(*this);
}

void Application::interruptStill() {
    m_stillInterrupted = true;
}

bool Application::layoutDue() const {
    return Director::getInstance()->layoutDue();
}

bool Application::stepLimitReached() const {
    return m_options.frames >= 0 && m_stepsRun >= m_options.frames;
}

bool Application::loopShouldEnd() const {
    return !isRunning() || stepLimitReached();
}

void Application::runLoop() {
    if (!m_platform) return;
    m_loop.run(*this);
}

void Application::touchBegan(const Vec2& point) {
    deliver(InputEvent::touch(InputEvent::Kind::Press, kScriptTouchId, point.x, point.y));
}

void Application::touchMoved(const Vec2& point) {
    deliver(InputEvent::touch(InputEvent::Kind::Move, kScriptTouchId, point.x, point.y));
}

void Application::touchEnded(const Vec2& point) {
    deliver(InputEvent::touch(InputEvent::Kind::Release, kScriptTouchId, point.x, point.y));
}

void Application::backKey() {
    deliver(InputEvent::of(InputEvent::Kind::Back));
}

void Application::key(Key key, bool down) {
    deliver(InputEvent::key(key, down));
}

bool Application::padButton(PadButton button, bool down, std::string& error) {
    if (!m_platform) {
        error = "no platform";
        return false;
    }
    // Through SDL and back, as a real pad's press comes: the events are delivered at once.
    if (!m_platform->virtualPadButton(button, down, error)) return false;
    pollEvents();
    return true;
}

bool Application::padAxis(PadAxis axis, int value, std::string& error) {
    if (!m_platform) {
        error = "no platform";
        return false;
    }
    if (!m_platform->virtualPadAxis(axis, value, error)) return false;
    pollEvents();
    return true;
}

void Application::wheel(const Vec2& point, int notches) {
    deliver(InputEvent::wheel(point.x, point.y, notches));
}

void Application::enterBackground() {
    deliver(InputEvent::of(InputEvent::Kind::Background));
}

void Application::enterForeground() {
    deliver(InputEvent::of(InputEvent::Kind::Foreground));
}

void Application::enterBackgroundNow() {
    if (m_background) return;
    m_background = true;
    // A finger that was down when the app left will never be released to us.
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    applicationDidEnterBackground();
}

void Application::enterForegroundNow() {
    if (!m_background) return;
    m_background = false;
    applicationWillEnterForeground();
    m_loop.restartClock();
}

void Application::resizeWindow(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return;
    InputEvent resize = InputEvent::of(InputEvent::Kind::Resize);
    resize.width = pixelWidth;
    resize.height = pixelHeight;
    deliver(resize);
}

void Application::seedRandom(uint32_t seed) {
    InputEvent reseed = InputEvent::of(InputEvent::Kind::Seed);
    reseed.seed = seed;
    deliver(reseed);
}

bool Application::saveScreenshot(const std::string& path, std::string& error) {
    if (!m_platform) {
        error = "no platform";
        return false;
    }
    // Redraw the current state: the last presented frame is gone once presented.
    m_platform->beginFrame();
    Director::getInstance()->drawScene(m_platform->renderer());
    bool ok = m_platform->saveScreenshot(path);
    m_platform->presentFrame();
    if (!ok) error = "cannot write " + path;
    return ok;
}

std::string Application::buildIdentity() {
    std::string identity = "format " + std::to_string(ReplayFile::kFormatVersion);
    const std::string content = contentIdentity();
    if (!content.empty()) identity += " " + content;
    return identity;
}

std::string Application::versionText(const LaunchOptions& options) {
    FileUtils::instance().setAssetRoot(StoragePaths::assetRoot(options.assetsDir));
    // "format 1 tables D art D": a line per name and value.
    const AppDescription& app = AppDescription::current();
    std::string text = app.name + " " + app.version + "\n";
    std::string name;
    std::string word;
    for (char c : buildIdentity() + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            if (name.empty()) {
                name = word;
            } else {
                text += (name == "format" ? "replay format" : name) + " " + word + "\n";
                name.clear();
            }
            word.clear();
        }
    }
    return text;
}

std::string Application::sceneDigest() {
    return Digest::hexOf(sceneTreeJson());
}

std::string Application::profileDigest() {
    return Digest::hexOf(KeyValueStore::instance().encoded());
}

bool Application::startRecording(const std::string& startProfile) {
    SessionRecording::Start start;
    start.build = buildIdentity();
    start.windowWidth = m_platform->pixelWidth();
    start.windowHeight = m_platform->pixelHeight();
    start.profile = startProfile;
    std::string error;
    if (!m_recording.open(m_options, start, error)) {
        Log::error("%s", error.c_str());
        return false;
    }
    return true;
}

bool Application::finishRecording() {
    return m_recording.finish(m_stepsRun, sceneDigest(), profileDigest());
}

std::string Application::sceneTreeJson() {
    Director* director = Director::getInstance();
    return NodeInspector::sceneJson(director->getRunningScene(), director->getTotalFrames());
}

int Application::run(int argc, const char* const* argv) {
#ifdef SIGXFSZ
    // Past a file-size limit (ulimit -f) the write fails with EFBIG and each writer says what it
    // could not keep (the profile retries); the default action would kill the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::string program = argc > 0 && argv[0] ? argv[0] : AppDescription::current().name;
    LaunchOptions options;
    std::string error;
    m_gameFlags = gameFlags();
    if (!LaunchOptions::parse(argc, argv, options, error, m_gameFlags)) {
        // One line: the mistake, and where the right spelling is.
        Log::error("%s (%s --help lists the options)", error.c_str(), program.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::usage(program, m_gameFlags).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(versionText(options).c_str(), stdout);
        return 0;
    }
    // The whole script is checked before the game starts, so a typo costs nothing.
    std::vector<ScriptCommand> script;
    if (!options.scriptPath.empty() && !ScriptRunner::load(options.scriptPath, script, error)) {
        Log::error("%s", error.c_str());
#ifdef __EMSCRIPTEN__
        WebPage::scriptFinished(2, error);
#endif
        return 2;
    }
    if (!options.replayPath.empty()) {
        const int replayed = SessionReplay(*this).play(options);
#ifdef __EMSCRIPTEN__
        WebPage::replayFinished(replayed);
#endif
        return replayed;
    }
    if (options.monkeyActions > 0) return runMonkey(options);
    if (!start(options)) return m_startFailureStatus;

    int status = 0;
    if (!options.scriptPath.empty()) {
        ScriptRunner::Result result = ScriptRunner::run(script, *this, options.frames);
        if (!result.ok) {
            Log::error("%s", result.message.c_str());
            status = 1;
        }
#ifdef __EMSCRIPTEN__
        // In a page the game plays on after its script, from where the script left it.
        if (!options.headless) {
            WebPage::scriptFinished(status, result.message);
            WebPage::startLoop(*this);
            return status;
        }
#endif
    } else if (options.headless) {
        // Frames, not game steps: a game that stops its animation must not hang the run.
        for (long long frame = 0; isRunning() && (options.frames < 0 || frame < options.frames); ++frame) {
            stepFrame();
        }
    } else {
#ifdef __EMSCRIPTEN__
        // The browser owns the loop: this returns at once and the page keeps the game alive.
        WebPage::startLoop(*this);
        return 0;
#else
        runLoop();
#endif
    }
    return endSession(status);
}

int Application::endSession(int status) {
    if (!m_options.screenshotOnExit.empty() && m_platform) {
        std::string shotError;
        if (!saveScreenshot(m_options.screenshotOnExit, shotError)) {
            Log::error("screenshot on exit failed: %s", shotError.c_str());
            status = 1;
        }
    }
    if (m_recording.isOpen() && !finishRecording()) status = 1;
    // Progress the disk does not hold is a failure of the run, whatever else went well.
    KeyValueStore& store = KeyValueStore::instance();
    if (!store.flush()) {
        Log::error("this session's progress could not be saved (%s)", store.unsavedReason().c_str());
        if (status == 0) status = 1;
    }
    shutdown();
    return status;
}

}  // namespace engine
