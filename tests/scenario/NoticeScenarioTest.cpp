// A player without a terminal learns what stderr says: the built game, headless, in each
// circumstance the engine reports (another copy holding the profile, a profile that cannot be
// read or written, no sound device, no assets), shows it on the start screen in Chinese, as a
// tip dialog the player closes or a fading message, and plays on.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class NoticeScenario : public ScenarioFixture {
protected:
    NoticeScenario() : ScenarioFixture("notice") {}

    // Runs the script in a shell: `before` comes first (a limit, the environment), then flak
    // with the flags, on the test's profile folder. Returns what it printed.
    std::string runIn(const std::string& before, const std::string& flags, const std::string& script) {
        std::ofstream(path("session.txt")) << script;
        const std::string command = "( " + before + " '" + FLAK_BINARY_DIR + "/flak' " + flags +
                                    " --data-dir '" + path("profile") + "' --script '" + path("session.txt") +
                                    "'; echo \"status $?\" ) > '" + path("out.txt") + "' 2>&1";
        std::system(command.c_str());
        return output();
    }
};

TEST_F(NoticeScenario, EachCircumstanceIsShownOnScreenAsStderrSaysIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string& profileDir)> arrange;
        std::string before;  // shell words before the game
        std::string flags;   // besides --data-dir and --script
        const char* stderrSays;
        const char* screenSays;
        bool dialog;  // a tip dialog waiting for the player; else a fading message
    };
    int lockFd = -1;
    const std::vector<Case> cases = {
        {"another copy holds the profile",
         [&](const std::string& dir) {
             std::filesystem::create_directories(dir);
             lockFd = ::open((dir + "/profile.dat.lock").c_str(), O_RDWR | O_CREAT, 0644);
             ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
         },
         "", "--headless", "another copy of the game is using the profile",
         "另一个游戏窗口正在使用存档，\n这里的进度不会保存。", true},
        {"the profile cannot be read",
         [](const std::string& dir) { std::filesystem::create_directories(dir + "/profile.dat"); }, "",
         "--headless", "cannot be read (it is a directory)", "存档无法读取", true},
        // Starting straight in a level saves at once, where the profile's link leads: into /proc,
        // where no file can be made (even by root).
        {"the profile cannot be written",
         [](const std::string& dir) {
             std::filesystem::create_directories(dir);
             std::filesystem::create_symlink("/proc/flak-nowhere/profile.dat", dir + "/profile.dat");
         },
         "", "--headless --level 1 1", "could not save the profile", "存档写入失败，稍后重试", false},
        {"no sound device", [](const std::string&) {}, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nosuch", "",
         "no audio device", "未找到音频设备，游戏将没有声音", false},
        {"the assets are missing", [](const std::string&) {}, "",
         "--headless --assets /nonexistent-flak-assets", "asset directory /nonexistent-flak-assets not found",
         "找不到游戏资源文件", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path("profile"));
        c.arrange(path("profile"));
        const std::string out = runIn(c.before, c.flags,
                                      lines({"wait 5", "dump " + path("shown.json"), "tap 480 200", "wait 5",
                                             "dump " + path("closed.json")}));
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        EXPECT_TRUE(has(out, c.stderrSays)) << out;
        const std::string shown = readFile(path("shown.json"));
        std::string text = c.screenSays;
        size_t cut = 0;
        while ((cut = text.find('\n')) != std::string::npos) text.replace(cut, 1, "\\n");
        EXPECT_TRUE(has(shown, text)) << shown;
        const std::string compact = withoutBlanks(shown);
        if (c.dialog) {
            // The dialog waits with its one button at (480, 200); the tap closes it.
            EXPECT_EQ(countOf(compact, "\"class\":\"GameTipDialog\",\"tag\":1547"), 1) << compact;
            EXPECT_EQ(countOf(compact, "\"class\":\"UIButtonObject\""), 2) << "OK and the start button";
            EXPECT_FALSE(has(readFile(path("closed.json")), text));
            EXPECT_TRUE(has(withoutBlanks(readFile(path("closed.json"))), classMarker("GameStartLayer")));
        } else {
            EXPECT_EQ(countOf(compact, classMarker("GameFadebox")), 1) << compact;
            EXPECT_EQ(countOf(compact, classMarker("GameTipDialog")), 0);
        }
    }
}

// The back key while a notice is up on a screen that has the exit prompt (a second copy started
// straight in a level): the prompt would open under the notice's box, hidden, and take every
// tap, so the tap on the notice's OK (its left part lies over the prompt's OK) ended the game.
// The notice is answered first; then the back key opens the prompt.
TEST_F(NoticeScenario, TheBackKeyUnderANoticeOpensNoHiddenPromptForItsOkToAnswer) {
    std::filesystem::create_directories(path("profile"));
    const int lockFd = ::open(path("profile/profile.dat.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
    const std::string out =
        runIn("", "--headless --level 1 1",
              lines({"wait 10", "back", "wait 2", "dump " + path("back.json"), "tap 440 200", "wait 5",
                     "dump " + path("answered.json"), "back", "wait 2", "dump " + path("prompt.json")}));
    ::close(lockFd);
    const std::string back = withoutBlanks(readFile(path("back.json")));
    EXPECT_EQ(countOf(back, classMarker("GameTipDialog")), 1) << "the notice alone: " << back;
    EXPECT_EQ(countOf(back, "\"tag\":1546"), 0) << back;
    const std::string answered = withoutBlanks(readFile(path("answered.json")));
    ASSERT_FALSE(answered.empty()) << "the game ended at the tap on the notice: " << out;
    EXPECT_EQ(countOf(answered, classMarker("GameTipDialog")), 0) << answered;
    const std::string prompt = withoutBlanks(readFile(path("prompt.json")));
    EXPECT_EQ(countOf(prompt, "\"class\":\"GameTipDialog\",\"tag\":1546"), 1) << prompt;
}

// Nothing to say, nothing shown: a usable profile folder on a machine with sound and assets.
TEST_F(NoticeScenario, AnOrdinaryStartShowsNoNotice) {
    const std::string out = runIn("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "",
                                  lines({"wait 5", "dump " + path("shown.json")}));
    EXPECT_TRUE(has(out, "status 0")) << out;
    const std::string shown = withoutBlanks(readFile(path("shown.json")));
    EXPECT_EQ(countOf(shown, classMarker("GameFadebox")), 0);
    EXPECT_EQ(countOf(shown, classMarker("GameTipDialog")), 0);
}

}  // namespace
