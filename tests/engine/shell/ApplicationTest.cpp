/*
 * Runs a small demo game on the headless platform and checks the application from start to exit
 * status: scripts, touches, seeds, the timed loop, still screens and saving. DemoApp puts a
 * DemoLayer on screen, and the layer counts what reaches it, so tests read the outcome from its
 * counters, the scene tree JSON, a screenshot or the frame time log. Loop tests replace the clock
 * with FakeTime, whose callbacks push events at chosen moments, so seconds of play pass without
 * waiting. Options and DemoApp's flags have to be set before start() or run(). Director,
 * KeyValueStore and PlayerNotices are shared by the whole process, so they are reset or cleared
 * around the tests that use them.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/InspectWriter.h"
#include "base/PlayerNotices.h"
#include "base/Random.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Touch.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Renderer.h"
#include "scene/Layer.h"
#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"
#include "shell/Application.h"
#include "store/KeyValueStore.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// A solid square centred on its position: enough to see on a screenshot where a tap landed.
class DemoMarker : public Node {
public:
    static DemoMarker* create() {
        DemoMarker* marker = new DemoMarker();
        marker->init();
        marker->setContentSize(Size(40, 40));
        marker->setAnchorPoint(Vec2(0.5f, 0.5f));
        marker->autorelease();
        return marker;
    }
    const char* className() const override { return "DemoMarker"; }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        const Color4B red(230, 40, 40, 255);
        const Size s = getContentSize();
        // Corners go bottom-left, bottom-right, top-left, top-right in the node's own space, with
        // y up; toWorld then applies the position and the centred anchor.
        const Vertex corners[4] = {{toWorld.apply({0, 0}), red, {0, 0}},
                                   {toWorld.apply({s.width, 0}), red, {1, 0}},
                                   {toWorld.apply({0, s.height}), red, {0, 1}},
                                   {toWorld.apply({s.width, s.height}), red, {1, 1}}};
        renderer.drawQuad(nullptr, corners);
    }
};

// Counts what reaches it; a tap moves the marker to where the finger was lifted.
class DemoLayer : public Layer {
public:
    static DemoLayer* create() {
        DemoLayer* layer = new DemoLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool init() override {
        Layer::init();
        // The counters depend on these three calls: touches, the back key and the per-frame update
        // are all switched on here.
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        m_marker = DemoMarker::create();
        m_marker->setPosition(100, 100);
        addChild(m_marker, 1, 7);
        return true;
    }
    const char* className() const override { return "DemoLayer"; }
    // These values end up in sceneTreeJson(), so comparing two dumps compares the counters as
    // well. The cancelled count and the half-second records are left out and have to be read from
    // the layer.
    void inspect(InspectWriter& writer) const override {
        Layer::inspect(writer);
        writer.field("updates", updates);
        writer.field("began", began);
        writer.field("ended", ended);
        writer.field("backs", backs);
        writer.field("lastRandom", lastRandom);
    }
    bool onTouchBegan(Touch* touch) override {
        ++began;
        // getTotalFrames() counts finished steps, so the step now running is one higher. The first
        // step is therefore 1, the same numbering as in the frame time log.
        beganFrame = Director::getInstance()->getTotalFrames() + 1;
        m_marker->setPosition(touch->getLocation());
        return true;
    }
    void onTouchEnded(Touch* touch) override {
        ++ended;
        m_marker->setPosition(touch->getLocation());
    }
    void onTouchCancelled(Touch*) override { ++cancelled; }
    void keyBackClicked() override { ++backs; }
    void update(float) override {
        ++updates;
        // One number is drawn per update, so the value depends on both the seed and the number of
        // updates run. It stays -1 until the first update.
        lastRandom = Random::next() % 1000;
    }
    // A still screen: no per-frame update, only a step every half second.
    void makeStill() {
        // init() has already scheduled the update, so this has to come after create(). At 60 steps
        // a second the half-second timer fires on steps 30, 60, 90 and so on.
        unscheduleUpdate();
        schedule(schedule_selector(DemoLayer::halfSecond), 0.5f);
    }
    void halfSecond(float dt) {
        halfSecondFrames.push_back(Director::getInstance()->getTotalFrames() + 1);
        halfSecondDts.push_back(dt);
    }

    int updates = 0, began = 0, ended = 0, cancelled = 0, backs = 0, lastRandom = -1;
    uint64_t beganFrame = 0;
    std::vector<uint64_t> halfSecondFrames;
    std::vector<float> halfSecondDts;

private:
    DemoMarker* m_marker = nullptr;
};

class DemoApp : public Application {
public:
    // A plain pointer, null until the launch callback has built the scene. Tests copy what they
    // need from it before they call shutdown().
    DemoLayer* layer = nullptr;
    std::vector<std::string> lifecycle;
    bool failLaunch = false;
    bool saveOnLaunch = false;
    bool still = false;
    std::vector<uint64_t> noticeFrames;  // the steps that took a notice for the player

protected:
    // Empties the notice queue ahead of the step and notes the step's number once per notice, so
    // two waiting notices would give the same number twice.
    void beforeStep() override {
        PlayerNotices::Kind kind;
        while (PlayerNotices::instance().take(kind))
            noticeFrames.push_back(Director::getInstance()->getTotalFrames() + 1);
    }
    bool applicationDidFinishLaunching() override {
        // Noted before the early return, so a launch that fails still leaves "launch" in the list.
        lifecycle.push_back("launch");
        if (failLaunch) return false;
        if (saveOnLaunch) {
            KeyValueStore::instance().setInt("launches", 1);
            // The outcome of the flush is not looked at here; a failed save has to show in the
            // exit status of run().
            KeyValueStore::instance().flush();
        }
        Director* director = Director::getInstance();
        director->setDesignResolution(960, 640);
        Scene* scene = Scene::create();
        layer = DemoLayer::create();
        if (still) layer->makeStill();
        scene->addChild(layer);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        lifecycle.push_back("background");
        // Stops the director while the app is away, and applicationWillEnterForeground() starts it
        // again. Without this pair the frames spent in the background would go on updating the
        // layer.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        lifecycle.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

// Simulated time: sleeping moves the clock, so the loop's pacing is visible without waiting.
class FakeTime : public TimeSource {
public:
    int64_t nowNanoseconds() override { return now; }
    void sleepNanoseconds(int64_t d) override {
        ++sleeps;
        // A zero or negative duration leaves the clock where it is, so simulated time cannot run
        // backwards.
        now += d > 0 ? d : 0;
        // Called after the clock has moved, so a callback may add a further delay or push an event
        // for the loop to find when it wakes.
        if (onSleep) onSleep();
    }
    // An event due at `eventAt` (pushed by onEvent) ends a wait for events there.
    void waitForEventNanoseconds(int64_t d, Platform&) override {
        ++waits;
        // The event has to lie after the present and no later than the end of the wait. With the
        // clock at 6.0 s, an event at 6.3 s ends a wait of 0.5 s at 6.3 s. A plain sleep that
        // passes eventAt skips the event for good, since it is then in the past.
        if (onEvent && eventAt > now && eventAt <= now + d) {
            now = eventAt;
            onEvent();
            // Cleared so that the event fires once; later waits run their full length.
            onEvent = nullptr;
            return;
        }
        now += d > 0 ? d : 0;
    }
    int64_t now = 5'000'000'000;
    int sleeps = 0;
    int waits = 0;
    std::function<void()> onSleep;
    int64_t eventAt = 0;
    std::function<void()> onEvent;
};

// A file that cannot be opened gives an empty string, so a search in the result fails instead of
// the read itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.made());
        m_options.headless = true;
        m_options.dataDir = m_dir + "/data";
        m_options.assetsDir = m_dir;
        // The director outlives a single test, so its scene and frame count are cleared before the
        // test as well as after it.
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        // The store is shared too and still holds the path of this test's folder, which is about
        // to be removed.
        KeyValueStore::instance().reset();
    }
    // The cast holds only because SetUp() asks for the headless platform; the tests call this
    // after start().
    HeadlessPlatform& headless(Application& app) { return *static_cast<HeadlessPlatform*>(app.platform()); }

    testsupport::TempFolder m_folder{"flak-app"};
    std::string m_dir = m_folder.str();
    LaunchOptions m_options;
};

TEST_F(ApplicationTest, ScriptDrivesTheDemoSceneFrameByFrame) {
    DemoApp app;
    m_options.windowWidth = 1280;
    m_options.windowHeight = 720;
    ASSERT_TRUE(app.start(m_options));
    EXPECT_EQ(KeyValueStore::instance().filePath(), m_dir + "/data/profile.dat");
    // The window allows 1280 / 960 = 1.333 across and 720 / 640 = 1.125 down, and the smaller
    // factor is used.
    EXPECT_FLOAT_EQ(Director::getInstance()->getScaleFactor(), 1.125f);

    const std::string shot = m_dir + "/shot.png";
    const std::string dump = m_dir + "/tree.json";
    std::vector<ScriptCommand> script;
    std::string error;
    ASSERT_TRUE(
        ScriptParser::parse("seed 42\n"
                            "wait 10\n"
                            "tap 600 300\n"
                            "back\n"
                            "press 10 10\n"
                            "background\n"
                            "wait 30\n"
                            "foreground\n"
                            "wait 4\n"
                            "screenshot " +
                                shot +
                                "\n"
                                "dump " +
                                dump + "\n",
                            script, error))
        << error;
    ScriptRunner::Result result = ScriptRunner::run(script, app);
    ASSERT_TRUE(result.ok) << result.message;
    // Script frames: 10 and 1 for the tap, 30 in the background, 4 after it, 45 in all. The layer
    // is updated in 10 + 1 + 4 = 15 of them.
    EXPECT_EQ(result.framesRun, 45);

    DemoLayer& layer = *app.layer;
    EXPECT_EQ(layer.updates, 15) << "the 30 frames in the background run no game step";
    EXPECT_EQ(layer.began, 2);
    EXPECT_EQ(layer.ended, 1);
    EXPECT_EQ(layer.cancelled, 1) << "the press still down when the app left is cancelled";
    EXPECT_EQ(layer.backs, 1);
    EXPECT_EQ(app.lifecycle, (std::vector<std::string>{"launch", "background", "foreground"}));

    const std::string json = readFile(dump);
    // The dump gives the director's count of 15 and not the script's 45, because the director does
    // not count frames spent in the background.
    EXPECT_EQ(json.rfind("{\n  \"frame\": 15,\n  \"class\": \"Scene\"", 0), 0u) << json;
    EXPECT_NE(json.find("\"class\": \"DemoLayer\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"class\": \"DemoMarker\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"x\": 10,\n"), std::string::npos) << "marker sits at the last press" << json;
    EXPECT_NE(json.find("\"began\": 2"), std::string::npos) << json;

    // The screenshot shows the marker at the last press, (10, 10) in design points (y-up): a
    // red square of 45 pixels around (11, 709) in the 1280x720 picture, black elsewhere.
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader may return another pixel layout. RGBA32 puts the bytes in memory as red, green,
    // blue, alpha on any byte order, which the lambda below relies on.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    auto pixel = [&](int x, int y) {
        // Rows are found through pitch, since a surface may pad its rows beyond width times 4
        // bytes.
        const uint8_t* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(11, 709), Color4B(230, 40, 40, 255));
    EXPECT_EQ(pixel(640, 360), Color4B(0, 0, 0, 255));
    // The marker is 40 x 1.125 = 45 pixels wide around x = 11.25, so it ends near x = 34 and
    // column 60 lies outside it.
    EXPECT_EQ(pixel(60, 709), Color4B(0, 0, 0, 255));
    SDL_FreeSurface(image);
}

TEST_F(ApplicationTest, SameSeedReplaysTheSameRun) {
    // Plays 20 steps in a fresh app and returns the last number drawn. The value is copied before
    // shutdown(), which also has to finish before the next app starts.
    auto lastRandomAfter = [&](uint32_t seed) {
        DemoApp app;
        LaunchOptions options = m_options;
        options.hasSeed = true;
        options.seed = seed;
        EXPECT_TRUE(app.start(options));
        for (int i = 0; i < 20; ++i) app.stepFrame();
        int value = app.layer->lastRandom;
        app.shutdown();
        return value;
    };
    const int first = lastRandomAfter(1234);
    EXPECT_EQ(lastRandomAfter(1234), first);
    // The numbers are cut to three digits, so two seeds could meet by chance; with a repeatable
    // generator this pair gives the same outcome on each run.
    EXPECT_NE(lastRandomAfter(99), first);
}

TEST_F(ApplicationTest, PlatformTouchesArriveInDesignPoints) {
    DemoApp app;
    m_options.windowWidth = 1920;
    m_options.windowHeight = 1280;  // scale factor 2
    ASSERT_TRUE(app.start(m_options));
    PlatformEvent press;
    press.type = PlatformEventType::TouchBegan;
    press.x = 200;
    // This is 100 pixels above the bottom edge, so with factor 2 the press lands at y = 50 in
    // design points, and x = 200 becomes 100.
    press.y = 1280 - 100;  // pixels from the top
    headless(app).pushEvent(press);
    PlatformEvent back;
    back.type = PlatformEventType::Back;
    headless(app).pushEvent(back);
    // One step has to deliver both queued events, the press and the back key.
    app.stepFrame();
    EXPECT_EQ(app.layer->began, 1);
    EXPECT_EQ(app.layer->backs, 1);
    const std::string json = app.sceneTreeJson();
    EXPECT_NE(json.find("\"x\": 100,\n"), std::string::npos) << json;
    EXPECT_NE(json.find("\"y\": 50,\n"), std::string::npos) << json;

    PlatformEvent quit;
    quit.type = PlatformEventType::Quit;
    headless(app).pushEvent(quit);
    app.stepFrame();
    EXPECT_FALSE(app.isRunning());
}

TEST_F(ApplicationTest, LoopRunsSixtyStepsPerSecondAndSleepsBetweenThem) {
    DemoApp app;
    FakeTime time;
    // The clock is handed over before start(), so the loop is on simulated time from its
    // beginning.
    app.setTimeSource(&time);
    m_options.frames = 120;
    ASSERT_TRUE(app.start(m_options));
    const int64_t startedAt = time.now;
    app.runLoop();
    EXPECT_EQ(app.layer->updates, 120);
    // 120 steps at 60 Hz take two seconds of (simulated) time, with one sleep per step.
    EXPECT_NEAR(double(time.now - startedAt), 2e9, 2e7);
    EXPECT_LE(time.sleeps, 121);
    EXPECT_GE(time.sleeps, 119);
}

TEST_F(ApplicationTest, LoopCatchesUpAFewStepsAfterAStallAndPausesInTheBackground) {
    DemoApp app;
    FakeTime time;
    app.setTimeSource(&time);
    m_options.frames = 40;
    ASSERT_TRUE(app.start(m_options));
    bool stalled = false;
    bool sentAway = false;
    int napsAway = 0;
    // Runs inside the loop's sleeps and uses the update count to pick its moments. The two flags
    // are needed because the count can stand still over several sleeps: it stays at 20 for the
    // whole stay in the background.
    time.onSleep = [&] {
        if (app.layer->updates == 10 && !stalled) {
            stalled = true;
            time.now += 3'000'000'000;  // the machine stalls for 3 s
        }
        if (app.layer->updates == 20 && !sentAway) {
            sentAway = true;
            PlatformEvent away;
            away.type = PlatformEventType::Background;
            headless(app).pushEvent(away);
        }
        // Counts sleeps only while the app is away; the tenth one asks for the foreground again.
        if (app.isInBackground() && ++napsAway == 10) {
            PlatformEvent back;
            back.type = PlatformEventType::Foreground;
            headless(app).pushEvent(back);
        }
    };
    app.runLoop();
    // Time in the background uses up none of the 40 frames, so the layer still gets all its
    // updates.
    EXPECT_EQ(app.layer->updates, 40);
    // Woken at step 11's time plus the stall: 181 steps owed, 5 run, the rest dropped; the time
    // spent in the background is not owed at all.
    EXPECT_EQ(app.droppedSteps(), 181 - Application::kMaxCatchUpSteps);
    EXPECT_EQ(napsAway, 10);
    EXPECT_EQ(app.lifecycle, (std::vector<std::string>{"launch", "background", "foreground"}));
}

// A still screen is not stepped or drawn while the loop waits; the steps it slept through are
// counted as if they had run, so the timers fire on the same frames with the same elapsed
// time, a touch during the wait is taken at once, and the session ends where a loop that ran
// every step would have left it.
TEST_F(ApplicationTest, AStillScreenWaitsForInputYetEveryStepCountsAsIfItHadRun) {
    // 150 steps are 2.5 s, enough for five half-second timers.
    constexpr int kSteps = 150;
    DemoApp app;
    app.still = true;
    FakeTime time;
    app.setTimeSource(&time);
    m_options.frames = kSteps;
    m_options.frameTimesPath = m_dir + "/times.csv";
    ASSERT_TRUE(app.start(m_options));
    bool touched = false;
    // Set after start() and counted from the current clock: 1.3 s is 78 steps, between the timers
    // at 60 and 90.
    time.eventAt = time.now + 1'300'000'000;
    time.onEvent = [&] {
        touched = true;
        PlatformEvent press;
        press.type = PlatformEventType::TouchBegan;
        press.x = 300;
        press.y = 200;
        headless(app).pushEvent(press);
    };
    app.runLoop();
    // The event fires only from a wait for events. A loop that merely slept past it would leave
    // the checks below without a touch to look at.
    ASSERT_TRUE(touched);
    EXPECT_EQ(app.layer->began, 1);
    // Taken on the first step due after the touch came (1.3 s in: step 78 or 79).
    EXPECT_GE(app.layer->beganFrame, 78u);
    EXPECT_LE(app.layer->beganFrame, 80u);
    // The touch must not shift the timer: it wakes the loop between two firings, and the next one
    // still comes at 90.
    EXPECT_EQ(app.layer->halfSecondFrames, (std::vector<uint64_t>{30, 60, 90, 120, 150}));
    EXPECT_LT(time.sleeps + time.waits, 40) << "the loop waits long, not once a step";
    EXPECT_GT(time.waits, 0);
    // Taken before shutdown(), while the scene still exists, to be compared with the stepped
    // session at the end.
    const std::string looped = app.sceneTreeJson();
    const std::vector<float> loopedDts = app.layer->halfSecondDts;
    const uint64_t beganFrame = app.layer->beganFrame;
    app.shutdown();

    std::ifstream log(m_options.frameTimesPath);
    std::string line;
    // The first line holds the column names and is skipped.
    std::getline(log, line);
    std::vector<std::string> drawnOrRun;
    int rows = 0;
    while (std::getline(log, line)) {
        ++rows;
        // Rows are numbered from 1 without gaps, so steps that were slept through have a row of
        // their own too.
        EXPECT_EQ(line.rfind(std::to_string(rows) + ",DemoLayer,", 0), 0u) << line;
        // A last column of 0 marks a step that really ran; the text before the first comma is its
        // number.
        if (line.back() == '0') drawnOrRun.push_back(line.substr(0, line.find(',')));
    }
    EXPECT_EQ(rows, kSteps);
    // Run and drawn: the first step, each timer's step, the touch's step.
    EXPECT_EQ(drawnOrRun,
              (std::vector<std::string>{"1", "30", "60", std::to_string(beganFrame), "90", "120", "150"}));

    // The same session stepped one step at a time, as a replay or a script would.
    Director::getInstance()->reset();
    DemoApp stepped;
    stepped.still = true;
    // The second session needs no log, and without this it would be given the path of the first
    // one's.
    m_options.frameTimesPath.clear();
    ASSERT_TRUE(stepped.start(m_options));
    for (uint64_t frame = 1; frame <= kSteps; ++frame) {
        // The press is pushed just before the step that took it in the loop, so both sessions
        // handle it in the same frame.
        if (frame == beganFrame) {
            PlatformEvent press;
            press.type = PlatformEventType::TouchBegan;
            press.x = 300;
            press.y = 200;
            headless(stepped).pushEvent(press);
        }
        stepped.stepFrame();
    }
    // Compared without tolerance: the elapsed time handed to the timer must be the same number
    // whether the steps before it ran or were slept through.
    EXPECT_EQ(stepped.layer->halfSecondDts, loopedDts);
    EXPECT_EQ(stepped.sceneTreeJson(), looped);
}

// A layout asked for from outside the loop while the screen stands still (the page's pictures
// for its new window came in): it runs and is drawn at the next step due, not at the next timer.
TEST_F(ApplicationTest, ALayoutAskedForFromOutsideTheLoopEndsAStillScreensWait) {
    DemoApp app;
    app.still = true;
    FakeTime time;
    app.setTimeSource(&time);
    m_options.frames = 100;
    m_options.frameTimesPath = m_dir + "/times.csv";
    ASSERT_TRUE(app.start(m_options));
    time.eventAt = time.now + 1'300'000'000;
    // The request goes to the director alone; no platform event is pushed and the app is not told,
    // so the loop has to notice it by itself.
    time.onEvent = [] { Director::getInstance()->requestRelayout(); };
    app.runLoop();
    app.shutdown();
    std::ifstream log(m_options.frameTimesPath);
    std::string line;
    std::getline(log, line);
    std::vector<int> run;
    while (std::getline(log, line))
        if (line.back() == '0') run.push_back(std::stoi(line.substr(0, line.find(','))));
    bool laidOut = false;
    // The timers fire at 30, 60 and 90, so a step that ran from 78 to 80 can only come from the
    // layout request.
    for (int frame : run) laidOut = laidOut || (frame >= 78 && frame <= 80);
    EXPECT_TRUE(laidOut) << "no step ran between 1.3 s and the next timer (at frame 90)";
}

// A notice for the player posted from outside the loop (the page: another tab took the profile,
// and the page interrupts the still screen) goes on screen on the next step due, not at the
// screen's next timer.
TEST_F(ApplicationTest, ANoticePostedOverAStillScreenIsShownOnTheNextStep) {
    DemoApp app;
    app.still = true;
    FakeTime time;
    app.setTimeSource(&time);
    m_options.frames = 120;
    ASSERT_TRUE(app.start(m_options));
    // Cleared after start(), so notices left by an earlier test or posted during the launch are
    // not counted.
    PlayerNotices::instance().clear();
    time.eventAt = time.now + 1'300'000'000;
    time.onEvent = [&app] {
        PlayerNotices::instance().post(PlayerNotices::Kind::ProfileTakenOver);
        // Posted first, then interrupted, so the notice is already in the queue when the loop
        // wakes for its next step.
        app.interruptStill();
    };
    app.runLoop();
    // Fatal on purpose, because the lines below read the first entry.
    ASSERT_EQ(app.noticeFrames.size(), 1u);
    EXPECT_GE(app.noticeFrames[0], 78u);
    EXPECT_LE(app.noticeFrames[0], 80u) << "not left for the half-second step at 90";
    EXPECT_EQ(app.layer->halfSecondFrames, (std::vector<uint64_t>{30, 60, 90, 120}));
    app.shutdown();
    PlayerNotices::instance().clear();
}

TEST_F(ApplicationTest, RunReturnsTheDocumentedExitStatus) {
    const std::string script = m_dir + "/s.txt";
    const std::string dump = m_dir + "/out.json";
    std::ofstream(script) << "wait 3\ndump " << dump << "\n";
    const std::string badScript = m_dir + "/bad.txt";
    // The unknown command comes after the dump, so a runner that checked line by line would
    // already have written never.json.
    std::ofstream(badScript) << "wait 3\ndump " << m_dir << "/never.json\nfly 1 2\n";
    const std::string data = "--data-dir=" + m_dir + "/data";
    struct Case {
        std::vector<std::string> args;
        int status;
        bool launched;
        const char* dumpFrame;  // the dump's frame line, or null when no dump may be written
    };
    // Status 0 covers a normal end, a frame limit and the two information flags; 2 covers a bad
    // script or option, found before the game is launched.
    const std::vector<Case> cases = {
        {{"--headless", data, "--frames", "5"}, 0, true, nullptr},
        {{"--headless", data, "--script", script}, 0, true, "\"frame\": 3,"},
        // The frame limit ends the run before the script gets to its dump.
        {{"--headless", data, "--script", script, "--frames", "1"}, 0, true, nullptr},
        {{"--headless", data, "--script", badScript}, 2, false, nullptr},
        {{"--headless", data, "--script", m_dir + "/missing.txt"}, 2, false, nullptr},
        {{"--headless", "--bogus"}, 2, false, nullptr},
        {{"--help"}, 0, false, nullptr},
        {{"--version"}, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // An earlier case may have left its dump, which would be mistaken for this one's. A
        // failure because the file is absent does not matter.
        unlink(dump.c_str());
        std::vector<const char*> argv = {"flak"};
        // The pointers refer to strings owned by the case, which outlive the call to run().
        for (const std::string& a : c.args) argv.push_back(a.c_str());
        DemoApp app;
        // gtest allows one capture per stream at a time, so both are taken back before the next
        // case begins.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(app.run(static_cast<int>(argv.size()), argv.data()), c.status);
        std::string err = testing::internal::GetCapturedStderr();
        std::string out = testing::internal::GetCapturedStdout();
        // The list is filled by the launch callback, so an empty one means the game was not
        // launched.
        EXPECT_EQ(!app.lifecycle.empty(), c.launched) << err;
        if (c.status == 2) {
            EXPECT_NE(err.find("flak: "), std::string::npos);
        }
        if (c.args.back() == "--help") {
            EXPECT_NE(out.find("usage: flak"), std::string::npos);
        }
        if (c.args.back() == "--version") {
            EXPECT_EQ(out.rfind(std::string("flak ") + FLAK_VERSION + "\nreplay format ", 0), 0u) << out;
        }
        if (c.dumpFrame) {
            // The case before it ran five frames in this same process, so finding frame 3 also
            // shows that the count starts over for a new run.
            EXPECT_NE(readFile(dump).find(c.dumpFrame), std::string::npos) << readFile(dump);
        } else {
            EXPECT_NE(access(dump.c_str(), F_OK), 0);
        }
    }
    EXPECT_NE(access((m_dir + "/never.json").c_str(), F_OK), 0) << "a bad script runs nothing";

    DemoApp failing;
    // A launch callback that returns false gives status 1, apart from the 2 used for bad
    // arguments.
    failing.failLaunch = true;
    std::vector<const char*> argv = {"flak", "--headless", data.c_str()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(failing.run(3, argv.data()), 1);
    // Ends the capture; the text itself is not checked.
    testing::internal::GetCapturedStderr();
}

// A run whose progress never reached the disk must not end as if all went well.
TEST_F(ApplicationTest, RunFailsWithTheReasonWhenProgressCouldNotBeSaved) {
    const std::string data = m_dir + "/data";
    // A folder in the place of the profile file makes reading and saving fail even for a user whom
    // file permissions would not stop.
    ASSERT_EQ(std::system(("mkdir -p '" + data + "/profile.dat'").c_str()), 0);
    const std::string dataFlag = "--data-dir=" + data;
    std::vector<const char*> argv = {"flak", "--headless", dataFlag.c_str(), "--frames", "3"};
    {
        // The inner block destroys this app before the second run starts on the same store.
        DemoApp app;
        app.saveOnLaunch = true;
        testing::internal::CaptureStderr();
        // The frames themselves run without trouble, so the status of 1 comes from the failed save
        // alone.
        EXPECT_EQ(app.run(static_cast<int>(argv.size()), argv.data()), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("flak: this session's progress could not be saved (the profile " + data +
                           "/profile.dat cannot be read (it is a directory))"),
                  std::string::npos)
            << err;
    }
    // The same run with a usable folder saves and ends well.
    ASSERT_EQ(std::system(("rm -rf '" + data + "/profile.dat'").c_str()), 0);
    DemoApp app;
    app.saveOnLaunch = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.run(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
    // Looks into the file itself: the entry set at launch has to be on disk after a run that
    // returned 0.
    EXPECT_NE(readFile(data + "/profile.dat").find("i launches 1"), std::string::npos);
}

}  // namespace
