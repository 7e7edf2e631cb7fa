#pragma once
// The program's frame: owns the platform (a window or headless), points the asset reader and
// the profile at their directories, then runs the session: the real-time loop (MainLoop), a
// script, a replay (SessionReplay) or the monkey. The game derives from it and overrides the
// three lifecycle callbacks; main() is `return GameApp().run(argc, argv);`.
//
// Loop (MainLoop): the simulation runs a fixed 60 Hz step counted from real time, at most
// kMaxCatchUpSteps after a stall, and sleeps until the next step is due. Each step polls the
// platform's events (touches in pixels become design points; the back key goes to the keypad
// handlers, keys and pads to the director's ControlInput), runs Director::runFrame, and the last
// step of a batch is drawn and presented.
// While in the background (or while the director's animation is stopped) no step runs.
// A still screen (no action, per-frame update, timer due, pilot, picture to install or input
// pending: Director::stillFramesAhead) draws nothing: the loop waits for the platform's next
// event or the step where a timer fires, then counts the steps it slept through as still steps
// (frame counter, timers, the recording's checks and the frame-times log move on exactly as
// if they had run), so timing and replays are those of a loop that stepped all along. Any
// platform event (touch, key, resize, lifecycle) ends the wait.
// Headless runs, scripts and tests drive stepFrame() themselves, with no sleeping; headless
// frames are drawn only when captured (saveScreenshot), since no one else can see them.
//
// With --frame-times every step is timed and logged (headless steps are then drawn too, so the
// draw column is real); a scripted touch runs outside the step, so its handler's time is not in
// the step column, but pictures it decodes are counted in the next row.
//
// Inputs: every touch, back key, key, pad control, wheel turn, background/foreground, reseed,
// resize and quit, from the
// platform, a script or the game's own pilot (deliver), reaches the game through deliver(), so
// --record FILE holds all of them with the number of steps run before each (SessionRecording).
// The recording also holds the seed, the window, --level, the profile as it was at the start, a
// digest of the scene every ReplayFile::kCheckInterval steps and, at the end, digests of the
// final scene (the dump's JSON) and profile. --replay FILE plays that back headless
// (SessionReplay).
//
// Exit status of run(): 0 on a normal end, 2 for a bad command line, a bad script or replay
// file or a launch the game refuses (checkLaunchOptions), 1 when start-up fails, a script
// command fails at run time, the recording cannot be written or the session's progress could
// not be saved (with the reason on stderr). A replay exits 0 when it ends
// as recorded, kReplayDiverged when it does not, kReplayOtherBuild when it was recorded by a
// build with other content, kReplayUnfinished when the recording has no end (the session
// crashed or was killed) and played to its last input without a fault.
// --monkey N (ApplicationMonkey.cpp) exits 0 when its N actions broke no rule and kMonkeyFault
// when they did (the fault, the seed and the replay's path on stderr); a --replay of its
// recording checks the same rules and exits kMonkeyFault at the same fault.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/AppDescription.h"
#include "base/CurrentInstance.h"
#include "core/InputEvent.h"
#include "script/ScriptHost.h"
#include "shell/FrameTimeLog.h"
#include "shell/LaunchOptions.h"
#include "shell/MainLoop.h"
#include "shell/SessionRecording.h"
#include "shell/SteadyTimeSource.h"

namespace engine {

class MonkeyView;
class Platform;
struct PlatformEvent;

class Application : public ScriptHost, public CurrentInstance<Application>, private MainLoop::Host {
public:
    static constexpr int kMaxCatchUpSteps = MainLoop::kMaxCatchUpSteps;
    static constexpr int kScriptTouchId = 0;
    // Time a step may spend installing pictures decoded ahead (PicturePreloader).
    static constexpr int64_t kInstallBudgetMicros = 3000;
    static constexpr int kReplayDiverged = 3;
    static constexpr int kReplayOtherBuild = 4;
    static constexpr int kReplayUnfinished = 5;
    static constexpr int kMonkeyFault = 6;

    // Installs the program's description (AppDescription): the game passes its own; the default
    // keeps the one installed already (a test's).
    explicit Application(const AppDescription& description = AppDescription::current());
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // The whole program: parse argv, start, run the loop or the script, shut down.
    int run(int argc, const char* const* argv);

    // --- pieces of run(), usable on their own (the browser page, scripts and tests drive them) ---
    // Creates the platform, sets paths, opens the profile, seeds, calls
    // applicationDidFinishLaunching(). False (with a message) when any of that fails.
    bool start(const LaunchOptions& options);
    // The real-time loop until the director ends, the window closes or options.frames steps ran.
    void runLoop();
    // One pass of that loop without sleeping: polls, runs the steps now due (drawing the last).
    // Returns how long the caller may sleep before the next pass. The browser build calls it
    // once per animation frame, since a page must return to the browser between frames.
    int64_t runLoopPass();
    // Something outside the loop changed what the screen must show (the page: another tab took
    // the profile, whose notice the next step puts up): a still screen steps again at once.
    void interruptStill();
    // True once the loop has nothing more to do (the game ended, or options.frames steps ran).
    bool loopShouldEnd() const;
    // Releases the scene and the platform; safe to call twice.
    void shutdown();
    // The end of a session that ran (run() calls it; so does the page when the game ends): the
    // screenshot on exit, the recording's end line, the profile flushed, then shutdown().
    // Returns `status`, or 1 when one of those failed and status was 0.
    int endSession(int status);

    // Seeds the one random generator from --seed when it was given, else from the clock (a
    // recorded session always has a seed: start() picks one from the clock and keeps it).
    void seedRandomGenerator();
    // Hands one input to the game (and to the recording, when there is one). The game's own
    // pilot uses it; platform events and script commands arrive here too.
    void deliver(const InputEvent& event);
    // This build's identity as a recording names it: the replay format and contentIdentity().
    std::string buildIdentity();
    // What --version prints: "NAME VERSION" (AppDescription), then the replay format and a line per content
    // digest (the tables and the art of the asset tree options name).
    std::string versionText(const LaunchOptions& options);
    // Digests of what the recording verifies: the running scene's dump and the profile.
    std::string sceneDigest();
    static std::string profileDigest();
    // The time source for runLoop(); not owned; null restores the real clock.
    void setTimeSource(TimeSource* source);

    Platform* platform() const { return m_platform.get(); }
    const LaunchOptions& launchOptions() const { return m_options; }
    bool isInBackground() const { return m_background; }
    // Steps that would have been owed after stalls and were dropped instead.
    int64_t droppedSteps() const { return m_loop.droppedSteps(); }

    // --- ScriptHost: a frame at a time ---
    void stepFrame() override;
    bool isRunning() const override;
    void touchBegan(const Vec2& point) override;
    void touchMoved(const Vec2& point) override;
    void touchEnded(const Vec2& point) override;
    void backKey() override;
    void enterBackground() override;
    void enterForeground() override;
    void seedRandom(uint32_t seed) override;
    void resizeWindow(int pixelWidth, int pixelHeight) override;
    void key(Key key, bool down) override;
    bool padButton(PadButton button, bool down, std::string& error) override;
    bool padAxis(PadAxis axis, int value, std::string& error) override;
    void wheel(const Vec2& point, int notches) override;
    bool saveScreenshot(const std::string& path, std::string& error) override;
    std::string sceneTreeJson() override;

protected:
    // Called once after the platform is up: set the design resolution, run the first scene.
    // Returning false ends the program with status 1.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called by start() once the asset root and the profile are set, before the platform starts:
    // the one-line reason the game cannot honour these options (e.g. a level that does not
    // exist), or "". A reason ends the start with status 2.
    virtual std::string checkLaunchOptions(const LaunchOptions&) { return ""; }
    // Called before each step that will run, after the step's platform events: the game's own
    // pilot makes its inputs here, through deliver().
    virtual void beforeStep() {}
    // True while beforeStep() may deliver inputs of its own: the loop then runs every step even
    // when the screen is still.
    virtual bool drivesEveryStep() const { return false; }
    // What besides the code decides how a session plays, as "NAME DIGEST" pairs (the game's
    // tables and art sizes). A replay recorded with other content is refused as another build.
    virtual std::string contentIdentity() { return ""; }
    // The game's view of its screens for --monkey (and for replaying a monkey's recording);
    // null when the game offers none. Owned by the game.
    virtual MonkeyView* monkeyView() { return nullptr; }
    // The game's own flags, parsed with the engine's by run() (their values go to the game).
    virtual std::vector<GameFlag> gameFlags() { return {}; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

private:
    // The replay plays the session through the same steps and inputs as the loop.
    friend class SessionReplay;

    void handleEvent(const PlatformEvent& event);
    // --- MainLoop::Host: what the loop drives ---
    void pollEvents() override;
    // One fixed step; draws and presents when `draw` is true.
    void step(bool draw) override;
    bool mayStep() const override;
    bool stepLimitReached() const override;
    bool layoutDue() const override;
    bool stillInterrupted() const override { return m_stillInterrupted; }
    // Steps ahead known to change nothing (no action, update, timer, pilot, picture to install
    // or input pending), after a drawn step; 0 when the next step may change the screen.
    int64_t stillStepsAhead() override;
    // Counts still steps without running or drawing them (logged and checked as steps).
    void skipStillSteps(int64_t steps) override;
    // Draws the last frame again (the window lost it) without stepping.
    void redrawStillFrame() override;
    Platform& loopPlatform() override { return *m_platform; }

    void updateDesignScale();
    // The window is now this many pixels: the surface follows (headless, a replay in a window),
    // the director refits the design and picks the pictures for the new shape.
    void applyWindowSize(int pixelWidth, int pixelHeight);
    void apply(const InputEvent& event);
    void enterBackgroundNow();
    void enterForegroundNow();
    // --monkey: the whole session (restarted when the monkey quits it); returns run()'s status.
    int runMonkey(const LaunchOptions& options);
    // --record: opens the file and writes its header; false (message printed) when it cannot.
    bool startRecording(const std::string& startProfile);
    // Writes the end line; false (message printed) when the recording could not be written.
    bool finishRecording();

    LaunchOptions m_options;
    std::vector<GameFlag> m_gameFlags;  // as gameFlags() gave them to run()
    std::unique_ptr<Platform> m_platform;
    SteadyTimeSource m_steadyTime;  // times the steps for --frame-times
    MainLoop m_loop;
    long long m_stepsRun = 0;
    bool m_stillInterrupted = false;  // interruptStill(): the still screen steps on the next pass
    bool m_started = false;
    bool m_background = false;
    bool m_quit = false;
    int m_startFailureStatus = 1;
    FrameTimeLog m_frameTimes;
    uint64_t m_decodedLogged = 0;  // pictures decoded up to the last logged frame
    SessionRecording m_recording;
};

}  // namespace engine
