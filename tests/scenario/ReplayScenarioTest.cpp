// Recorded replays through the built executable: the sessions kept in the tests play back to
// the state they were recorded with; a fresh recording of every kind of input replays without
// touching the player's profile; and a replay that does not match says why, with its own exit
// status.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

const std::string kReplays = std::string(FLAK_TEST_DATA_DIR) + "/replays";

class ReplayScenario : public ScenarioFixture {
protected:
    ReplayScenario() : ScenarioFixture("replay") {}

    int replay(const std::string& file) { return flak("--replay '" + file + "'"); }

    // Whether the process is alive (not gone, not a zombie left for its new parent to reap).
    static bool running(pid_t pid) {
        const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(") ");
        return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
    }

    // A copy of the recording with one line's text replaced.
    std::string edited(const std::string& from, const std::string& to, const std::string& name) {
        std::string text = readFile(path("session.rep"));
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(path(name)) << text;
        return path(name);
    }
};

TEST_F(ReplayScenario, TheKeptSessionsEndAsRecorded) {
    for (const char* name : {"first-battle-won", "level-lost", "hangar-purchase"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(replay(kReplays + "/" + name + ".rep"), 0)
            << output()
            << "A change that alters how the game plays must record these again on purpose: "
               "scripts/record-replays, and say why in the commit.";
        EXPECT_EQ(output(), "");
    }
}

TEST_F(ReplayScenario, ARecordingOfEveryKindOfInputReplaysAndLeavesTheProfileAlone) {
    // A returning player: the hangar, the shop, then a battle with the pilot, a reseed, a trip
    // to the background, the exit prompt, a touch of the player's own over the pilot's and the
    // window turned to a phone's shape and back mid-fight.
    std::filesystem::create_directories(path("profile"));
    const std::string startProfile = "flak-profile 1\nb G_new 0\ni G_gold 3000\nend 2\n";
    std::ofstream(path("profile/profile.dat")) << startProfile;
    const std::string script = lines({"wait 10",       "tap 480 80",       "wait 90",  "tap 330.5 48",
                                      "wait 60",       "tap 531 280.5",    "wait 30",  "tap 207.5 46",
                                      "wait 60",       "tap 485.5 48",     "wait 60",  "tap 213.5 400",
                                      "wait 60",       "tap 308 436.5",    "wait 500", "seed 4242",
                                      "press 100 300", "move 120 310",     "wait 20",  "release 120 310",
                                      "wait 50",       "resize 2340 1080", "wait 100", "resize 960 640",
                                      "wait 50",       "background",       "wait 10",  "foreground",
                                      "wait 20",       "tap 480 350",      "wait 30",  "back",
                                      "wait 20",       "tap 575 232",      "wait 100"});
    ASSERT_EQ(runFlak(script, "--autoplay --record '" + path("session.rep") + "'"), 0) << output();
    const std::string recording = readFile(path("session.rep"));
    for (const char* kind : {" press 0 ", " release 0 ", " move 0 120 310", " press 9 ", " move 9 ",
                             " seed 4242", " resize 2340 1080", " resize 960 640", " background",
                             " foreground", " back", " check ", "\nend "}) {
        EXPECT_TRUE(has(recording, kind)) << kind;
    }
    // The profile as it was at the start, before the hangar spent anything.
    EXPECT_TRUE(has(recording, "profile 4\nflak-profile 1\n")) << recording.substr(0, 300);
    EXPECT_TRUE(has(recording, "\ni G_gold 3000\n")) << recording.substr(0, 300);
    EXPECT_TRUE(has(recording, "\nseed ")) << "a recording always names its seed";

    const std::string playedProfile = profile();
    struct stat before {};
    ASSERT_EQ(stat(path("profile/profile.dat").c_str(), &before), 0);
    EXPECT_EQ(replay(path("session.rep")), 0) << output();
    EXPECT_EQ(output(), "");
    struct stat after {};
    ASSERT_EQ(stat(path("profile/profile.dat").c_str(), &after), 0);
    EXPECT_EQ(profile(), playedProfile) << "a replay plays on a private copy of its profile";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(has(playedProfile, "i G_Intensify_1 2")) << "the upgrade was bought";
}

TEST_F(ReplayScenario, ASessionDrawnEveryFrameReplaysWithoutDrawing) {
    // As in a window: --frame-times draws every headless frame. The loading screen, then the
    // battle's start with the pilot. What drawing does must not change what the game remembers.
    ASSERT_EQ(runFlak("wait 420\n", "--level 1 1 --autoplay --frame-times '" + path("times.csv") +
                                        "' --record '" + path("drawn.rep") + "'"),
              0)
        << output();
    ASSERT_TRUE(has(readFile(path("drawn.rep")), " move 9 ")) << "the pilot was flying";
    EXPECT_EQ(replay(path("drawn.rep")), 0) << output();
}

TEST_F(ReplayScenario, ARecordingKeepsEveryInputUpToTheMomentTheGameIsKilled) {
    // A returning player taps into the hangar and onwards to the shop, then the game is killed
    // outright, as a crash would end it: nothing is closed or flushed on the way out.
    std::filesystem::create_directories(path("profile"));
    std::ofstream(path("profile/profile.dat")) << "flak-profile 1\nb G_new 0\nend 1\n";
    std::ofstream(path("session.txt")) << lines({"wait 10", "tap 480 80", "wait 90", "tap 330.5 48",
                                                 "wait 30", "dump " + path("shop.json"), "wait 10000000"});
    // In a window (SDL's dummy driver) the loop keeps to real time, so the long wait holds it
    // there until the kill; the frame limit only ends it should the kill never come.
    const std::string command = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                FLAK_BINARY_DIR + "/flak' --seed 9 --frames 36000" + " --data-dir '" +
                                path("profile") + "' --script '" + path("session.txt") + "' --record '" +
                                path("killed.rep") + "' > '" + path("out.txt") + "' 2>&1 & echo $! > '" +
                                path("pid") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const pid_t pid = static_cast<pid_t>(std::stol(readFile(path("pid"))));
    // The shop's dump is written once both taps have been taken; the game then waits.
    for (int i = 0; i < 2400 && !std::filesystem::exists(path("shop.json")) && running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(std::filesystem::exists(path("shop.json"))) << output();
    ASSERT_TRUE(has(dump("shop.json"), classMarker("GameShopLayer"))) << "the taps did not reach the shop";

    const std::string recording = readFile(path("killed.rep"));
    EXPECT_EQ(recording.rfind("flak-replay 1", 0), 0u) << recording;
    EXPECT_EQ(countOf(recording, " press 0 "), 2) << recording;
    EXPECT_EQ(countOf(recording, " release 0 "), 2) << recording;
    EXPECT_FALSE(has(recording, " scene ")) << "the killed session wrote an end line";
    // Played back, its inputs all play and it says the session did not finish.
    EXPECT_EQ(flak("--replay '" + path("killed.rep") + "'"), 5) << output();
    EXPECT_TRUE(has(output(), "the recording has no end (the session crashed or was killed); its "))
        << output();
}

TEST_F(ReplayScenario, AReplayThatDoesNotMatchSaysWhyWithItsOwnStatus) {
    std::filesystem::create_directories(path("profile"));
    std::ofstream(path("profile/profile.dat")) << "flak-profile 1\nb G_new 0\ni G_gold 3000\nend 2\n";
    // The hangar, the shop; the first check comes at step 600.
    const std::string script =
        lines({"wait 10", "tap 480 80", "wait 90", "tap 330.5 48", "wait 60", "tap 531 280.5", "wait 560"});
    ASSERT_EQ(runFlak(script, "--seed 5 --record '" + path("session.rep") + "'"), 0) << output();
    const std::string recording = readFile(path("session.rep"));
    const std::string endLine = recording.substr(recording.rfind("end "));
    const std::string build = recording.substr(
        recording.find("build "), recording.find('\n', recording.find("build ")) - recording.find("build "));

    struct Case {
        std::string file;
        int status;
        std::string message;
    };
    const Case cases[] = {
        // The upgrade button missed: the shop differs from step 161 on, caught at the check.
        {edited("press 0 531 280.5", "press 0 600 600", "missed.rep"), 3,
         "diverged: the scene differs from the recording at step 600 (its first check)"},
        {edited(endLine.substr(0, endLine.find(" profile")),
                endLine.substr(0, endLine.find(" scene")) + " scene 0000000000000000", "scene.rep"),
         3, "diverged: the final scene differs from the recording"},
        {edited(endLine.substr(endLine.find(" profile")), " profile 0000000000000000\n", "profile.rep"), 3,
         "diverged: the final profile differs from the recording"},
        {edited(build, "build format 1 tables 0000000000000000 art 0000000000000000", "build.rep"), 4,
         "recorded by another build: its tables and art differ"},
        {edited(endLine, "", "cut.rep"), 5, "the recording has no end (the session crashed or was killed)"},
        {edited("flak-replay 1", "flak-profile 1", "garbage.rep"), 2, "line 1: not a flak replay"},
        // An end no recording could reach is refused, not played for ever.
        {edited(endLine.substr(0, endLine.find(" scene")), "end 1099511627776", "forever.rep"), 2,
         "step 1099511627776 is more than 600 steps after the last check"},
        {path("missing.rep"), 2, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(replay(c.file), c.status) << output();
        const std::string out = output();
        EXPECT_EQ(out.rfind("flak: replay ", 0), 0u) << out;
        EXPECT_TRUE(has(out, c.message)) << out;
        EXPECT_EQ(countOf(out, "\n"), 1) << "one line: " << out;
    }

    // A recording that cannot be written is refused before the game starts.
    EXPECT_EQ(runFlak("wait 1\n", "--record '" + path("no/such/folder/x.rep") + "'"), 2);
    EXPECT_EQ(output().rfind("flak: cannot write the recording ", 0), 0u) << output();
    EXPECT_EQ(countOf(output(), "\n"), 1) << output();

    EXPECT_EQ(flak("--replay '" + path("session.rep") + "' --autoplay"), 2);
    EXPECT_TRUE(has(output(), "--replay takes the seed, window, level, profile and inputs from the file"))
        << output();
}

}  // namespace
