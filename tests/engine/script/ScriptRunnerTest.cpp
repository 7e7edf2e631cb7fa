/*
 * Plays short scripts against a fake host and checks which calls arrive, in which frame, and how a
 * run ends. Script text goes through ScriptParser to a command list, ScriptRunner plays that list
 * on a RecordingHost, and the host stamps what it receives with a frame count that stepFrame()
 * advances. The tests then compare the recorded calls, the frame count and the result's message.
 * Dumps and script files live in a temporary folder, which has to exist before a test body starts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script/ScriptParser.h"
#include "script/ScriptRunner.h"
#include "support/TempFolder.h"

using engine::Key;
using engine::keyName;
using engine::PadAxis;
using engine::padAxisName;
using engine::PadButton;
using engine::padButtonName;
using engine::ScriptCommand;
using engine::ScriptHost;
using engine::ScriptParser;
using engine::ScriptRunner;
using engine::Vec2;

namespace {

// Records every call with the frame it arrived in.
class RecordingHost : public ScriptHost {
public:
    // The count goes up before the comparison, so endAtFrame = 3 lets three steps run and
    // isRunning() turns false at the end of the third. A negative value means the game does not
    // end by itself.
    void stepFrame() override {
        ++frame;
        if (endAtFrame >= 0 && frame >= endAtFrame) running = false;
    }
    bool isRunning() const override { return running; }
    void touchBegan(const Vec2& p) override { log("began", p); }
    void touchMoved(const Vec2& p) override { log("moved", p); }
    void touchEnded(const Vec2& p) override { log("ended", p); }
    void backKey() override { log("back"); }
    void enterBackground() override { log("background"); }
    void enterForeground() override { log("foreground"); }
    void seedRandom(uint32_t seed) override { log("seed " + std::to_string(seed)); }
    void resizeWindow(int w, int h) override { log("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void key(Key key, bool down) override {
        log(std::string("key ") + keyName(key) + (down ? " down" : " up"));
    }
    bool padButton(PadButton button, bool down, std::string&) override {
        log(std::string("pad ") + padButtonName(button) + (down ? " down" : " up"));
        return true;
    }
    bool padAxis(PadAxis axis, int value, std::string&) override {
        log(std::string("axis ") + padAxisName(axis) + " " + std::to_string(value));
        return true;
    }
    void wheel(const Vec2& p, int notches) override { log("wheel " + std::to_string(notches), p); }
    // The attempt is logged before the outcome is decided, so a failing screenshot shows up in
    // calls too.
    bool saveScreenshot(const std::string& path, std::string& error) override {
        log("screenshot " + path);
        if (failScreenshot) error = "disk full";
        return !failScreenshot;
    }
    // The frame number in the text lets a test read from the dump file when the dump was taken; it
    // leaves no entry in calls.
    std::string sceneTreeJson() override { return "{\"frame\": " + std::to_string(frame) + "}\n"; }

    void log(const std::string& what, const Vec2& p) {
        std::ostringstream s;
        s << what << " " << p.x << "," << p.y;
        log(s.str());
    }
    void log(const std::string& what) { calls.push_back(std::to_string(frame) + ": " + what); }

    int frame = 0;
    int endAtFrame = -1;
    bool running = true;
    bool failScreenshot = false;
    std::vector<std::string> calls;
};

std::vector<ScriptCommand> parsed(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // Not a fatal assertion, because gtest allows those only in functions returning void.
    EXPECT_TRUE(ScriptParser::parse(text, commands, error)) << error;
    return commands;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.made()); }
    testsupport::TempFolder m_folder{"flak-script"};
    // Members are built in declaration order, so m_folder has to stay above m_dir, which takes its
    // path.
    std::string m_dir = m_folder.str();
};

TEST_F(ScriptRunnerTest, CommandsLandOnTheirFrames) {
    RecordingHost host;
    const std::string dump = m_dir + "/tree.json";
    auto result = ScriptRunner::run(parsed("seed 7\n"
                                           "wait 2\n"
                                           "tap 480 80\n"
                                           "press 1 2\nmove 3 4\nwait 1\nrelease 5 6\n"
                                           "back\nbackground\nwait 1\nforeground\nresize 800 600\n"
                                           "screenshot shot.png\n"
                                           "dump " +
                                           dump + "\n"),
                                    host);
    ASSERT_TRUE(result.ok) << result.message;
    // The waits take 2, 1 and 1 frames and the tap takes one between its began and ended: 5 in
    // all. The other commands take none, so the press lands in frame 3 together with the end of
    // the tap.
    EXPECT_EQ(result.framesRun, 5);
    const std::vector<std::string> expected = {
        "0: seed 7",         "2: began 480,80",        "3: ended 480,80",
        "3: began 1,2",      "3: moved 3,4",           "4: ended 5,6",
        "4: back",           "4: background",          "5: foreground",
        "5: resize 800x600", "5: screenshot shot.png",
    };
    EXPECT_EQ(host.calls, expected);
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"frame\": 5}\n");
}

TEST_F(ScriptRunnerTest, FrameLimitAndGameEndStopTheRunEarly) {
    RecordingHost limited;
    // The third argument is the frame limit. It cuts the wait of 10 short at frame 4, which still
    // counts as a good result.
    auto result = ScriptRunner::run(parsed("wait 10\nback\n"), limited, 4);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.hitFrameLimit);
    EXPECT_EQ(result.framesRun, 4);
    EXPECT_TRUE(limited.calls.empty()) << "nothing after the limit runs";

    RecordingHost ending;
    ending.endAtFrame = 3;
    // "back" lands after two steps; the next wait ends after one more, when the host stops
    // running, and the second "back" is not sent.
    result = ScriptRunner::run(parsed("wait 2\nback\nwait 5\nback\n"), ending);
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.hitFrameLimit);
    EXPECT_EQ(result.framesRun, 3);
    EXPECT_EQ(ending.calls, std::vector<std::string>{"2: back"});
}

TEST_F(ScriptRunnerTest, ImpossibleTouchSequencesAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* error;
    };
    // A tap counts as a complete press and release, so it may not start during a press, and a
    // release after it has nothing to let go.
    const Case cases[] = {
        {"wait 1\nmove 1 1\n", "script:2: move without a press"},
        {"release 1 1", "script:1: release without a press"},
        {"press 1 1\nwait 3\npress 2 2\n", "script:3: press while the previous press"},
        {"press 1 1\ntap 2 2\n", "script:2: tap while a press is still down"},
        {"tap 1 1\nrelease 1 1\n", "script:2: release without a press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RecordingHost host;
        auto result = ScriptRunner::run(parsed(c.script), host);
        EXPECT_FALSE(result.ok);
        // rfind with position 0 is a prefix test, leaving the message free to say more after the
        // expected part.
        EXPECT_EQ(result.message.rfind(c.error, 0), 0u) << result.message;
        // Two of the scripts wait before their bad line, so frame 0 shows that the whole list is
        // checked before the first step.
        EXPECT_EQ(host.frame, 0);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST_F(ScriptRunnerTest, FailedOutputStopsTheRunWithItsLine) {
    RecordingHost host;
    host.failScreenshot = true;
    auto result = ScriptRunner::run(parsed("wait 1\nscreenshot a.png\nwait 5\n"), host);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "script:2: screenshot failed: disk full");
    EXPECT_EQ(host.frame, 1);

    RecordingHost dumper;
    // The parent folders do not exist, so the dump cannot be opened for writing, and the wait
    // behind it must not run.
    result = ScriptRunner::run(parsed("dump " + m_dir + "/no/such/dir/t.json\nwait 1\n"), dumper);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message.rfind("script:1: dump failed: cannot write", 0), 0u) << result.message;
    EXPECT_EQ(dumper.frame, 0);
}

TEST_F(ScriptRunnerTest, LoadReadsParsesAndChecksAFile) {
    const std::string good = m_dir + "/good.txt";
    const std::string bad = m_dir + "/bad.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // load() opens it.
    std::ofstream(good) << "# demo\nwait 3\ntap 1 2\n";
    std::ofstream(bad) << "wait 3\nrelease 1 2\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ScriptRunner::load(good, commands, error)) << error;
    EXPECT_EQ(commands.size(), 2u);
    EXPECT_FALSE(ScriptRunner::load(bad, commands, error));
    EXPECT_EQ(error, "script:2: release without a press");
    // The list still held the two commands of the good file, so a refused load has to empty it.
    EXPECT_TRUE(commands.empty());
    // The last path is a folder: on Linux it can be opened for reading but gives no data, and it
    // must be reported like a missing file.
    for (const std::string& unreadable : {m_dir + "/missing.txt", m_dir}) {
        EXPECT_FALSE(ScriptRunner::load(unreadable, commands, error));
        EXPECT_EQ(error, "cannot read script " + unreadable);
    }
}

}  // namespace
