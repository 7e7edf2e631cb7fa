// Plays the start of the game through the built executable, headless, from a fresh profile:
// the start screen, the back key there, the first-play loading screen, and its exit prompt.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Dumps are compared on their text with the blanks outside strings taken out, so the writer's
// layout does not matter.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) inString = !inString;
        if (!inString && (c == ' ' || c == '\n' || c == '\t' || c == '\r')) continue;
        out += c;
    }
    return out;
}

int countOf(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

// The number after "key": that follows position `from`.
double numberAfter(const std::string& dump, size_t from, const std::string& key) {
    const size_t at = dump.find("\"" + key + "\":", from);
    if (at == std::string::npos) return -1e9;
    return std::atof(dump.c_str() + at + key.size() + 3);
}

struct Point {
    double x, y;
};

// The window-space centre of the index-th button under the first node of `ownerClass`.
Point buttonCentre(const std::string& dump, const std::string& ownerClass, int index) {
    size_t at = dump.find("\"class\":\"" + ownerClass + "\"");
    for (int i = 0; i <= index && at != std::string::npos; ++i)
        at = dump.find("\"class\":\"UIButtonObject\"", at + 1);
    if (at == std::string::npos) return {-1, -1};
    const double left =
        numberAfter(dump, at, "worldX") - numberAfter(dump, at, "anchorX") * numberAfter(dump, at, "width");
    const double bottom =
        numberAfter(dump, at, "worldY") - numberAfter(dump, at, "anchorY") * numberAfter(dump, at, "height");
    return {left + numberAfter(dump, at, "width") / 2, bottom + numberAfter(dump, at, "height") / 2};
}

bool isPng(const std::string& path) {
    return readFile(path).compare(0, 4, "\x89PNG") == 0;
}

class StartScreenScenario : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flak-start-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!HasFailure()) std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Runs flak headless on a script with a fresh profile in the temp directory; returns the
    // exit status. Each run starts from a profile of its own.
    int play(const std::string& script, const std::string& profile) {
        std::ofstream(path("session.txt")) << script;
        const std::string command = std::string("'") + FLAK_BINARY_DIR + "/flak' --headless --data-dir '" +
                                    path(profile) + "' --seed 7 --script '" + path("session.txt") + "' > '" +
                                    path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string dump(const std::string& name) const { return withoutBlanks(readFile(path(name))); }

    // Start screen, back key there, start button, and back on the loading screen.
    std::string upToThePrompt() const {
        return script({"wait 10", "screenshot " + path("start.png"), "dump " + path("start.json"), "back",
                       "wait 5", "dump " + path("after_back.json"), "tap 480 80", "wait 40", "back",
                       "wait 10", "screenshot " + path("prompt.png"), "dump " + path("prompt.json")});
    }
    static std::string script(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    static std::string tapAt(const Point& p) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
    }

    std::string m_dir;
};

TEST_F(StartScreenScenario, FreshProfileStartScreenThenExitPromptOnTheLoadingScreenAndCancel) {
    // First run: find where the prompt's buttons are.
    ASSERT_EQ(play(upToThePrompt(), "first"), 0) << readFile(path("out.txt"));

    const std::string start = dump("start.json");
    EXPECT_EQ(countOf(start, "\"class\":\"GameStartLayer\""), 1);
    EXPECT_EQ(countOf(start, "\"class\":\"UIButtonObject\""), 1);
    EXPECT_EQ(countOf(start, "\"buttonId\":0"), 1);
    EXPECT_NE(start.find("\"image\":\"ui/start_background.png\""), std::string::npos);
    EXPECT_NE(start.find("\"image\":\"ui/playgame.png\""), std::string::npos);
    EXPECT_TRUE(isPng(path("start.png")));

    const std::string afterBack = dump("after_back.json");
    EXPECT_EQ(countOf(afterBack, "\"class\":\"GameTipDialog\""), 0) << "no prompt on the start screen";
    EXPECT_EQ(countOf(afterBack, "\"class\":\"GameStartLayer\""), 1);

    const std::string prompt = dump("prompt.json");
    EXPECT_EQ(countOf(prompt, "\"class\":\"StartFightLayer\""), 1);
    ASSERT_EQ(countOf(prompt, "\"class\":\"GameTipDialog\""), 1);
    EXPECT_NE(prompt.find("\"tag\":1546,\"z\":2147483647"), std::string::npos);
    EXPECT_NE(prompt.find("将军，前线战事吃紧，是否决定退出游戏？"), std::string::npos);
    EXPECT_TRUE(isPng(path("prompt.png")));
    const Point cancel = buttonCentre(prompt, "GameTipDialog", 1);
    ASSERT_GT(cancel.x, 0);

    // Second run: the same session, then a long wait under the prompt, then cancel. The
    // loading screen stays frozen under the prompt and goes on to the battle once it is gone.
    const std::string rest =
        script({"wait 200", "dump " + path("held.json"), tapAt(cancel), "wait 2",
                "dump " + path("resumed.json"), "wait 200", "dump " + path("later.json")});
    ASSERT_EQ(play(upToThePrompt() + rest, "second"), 0) << readFile(path("out.txt"));
    const std::string held = dump("held.json");
    EXPECT_EQ(countOf(held, "\"class\":\"GameTipDialog\""), 1);
    EXPECT_EQ(countOf(held, "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(held, "\"class\":\"GameFightLayer\""), 0);
    const std::string resumed = dump("resumed.json");
    EXPECT_EQ(countOf(resumed, "\"class\":\"GameTipDialog\""), 0);
    EXPECT_EQ(countOf(resumed, "\"class\":\"StartFightLayer\""), 1);
    EXPECT_EQ(countOf(dump("later.json"), "\"class\":\"GameFightLayer\""), 1);
}

TEST_F(StartScreenScenario, ConfirmingThePromptEndsTheRunCleanlyWithTheProfileKept) {
    ASSERT_EQ(play(upToThePrompt(), "first"), 0) << readFile(path("out.txt"));
    const Point ok = buttonCentre(dump("prompt.json"), "GameTipDialog", 0);
    ASSERT_GT(ok.x, 0);

    const std::string rest = script({tapAt(ok), "wait 100", "dump " + path("never.json")});
    ASSERT_EQ(play(upToThePrompt() + rest, "second"), 0) << readFile(path("out.txt"));
    EXPECT_TRUE(readFile(path("never.json")).empty()) << "the run ended at the confirm";
    EXPECT_NE(readFile(path("second/profile.dat")).find("G_equipIds"), std::string::npos)
        << "the start screen's grants are on disk";
}

}  // namespace
