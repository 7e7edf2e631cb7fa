// Plays a new player's way into the first battle through the built executable, headless:
// start button, loading screen, the tank's entrance, driving to a touch and firing.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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

// The "x" of the first node of a class, as written in the dump; NaN when there is none.
double firstX(const std::string& dump, const std::string& className) {
    const std::regex pattern("\"class\":\"" + className + "\"[^{}]*?\"x\":(-?[0-9.eE+-]+)");
    std::smatch match;
    if (!std::regex_search(dump, match, pattern)) return std::nan("");
    return std::stod(match[1]);
}

// Everything but the frame counter, so two dumps of a frozen fight compare equal.
std::string withoutFrame(const std::string& dump) {
    return std::regex_replace(dump, std::regex("\"frame\":[0-9]+,?"), "");
}

// Window centre of the index-th button in the dump (0 first), or (-1, -1).
std::pair<double, double> buttonCentre(const std::string& dump, int index) {
    const std::string number = "(-?[0-9.eE+-]+)";
    const std::regex pattern(std::string("\"class\":\"UIButtonObject\"[^{}]*?\"worldX\":") + number +
                             ",\"worldY\":" + number + ",\"anchorX\":" + number + ",\"anchorY\":" + number +
                             ",\"width\":" + number + ",\"height\":" + number);
    auto it = std::sregex_iterator(dump.begin(), dump.end(), pattern);
    for (int i = 0; i < index && it != std::sregex_iterator(); ++i) ++it;
    if (it == std::sregex_iterator()) return {-1, -1};
    const std::smatch& m = *it;
    const double x = std::stod(m[1]) + (0.5 - std::stod(m[3])) * std::stod(m[5]);
    const double y = std::stod(m[2]) + (0.5 - std::stod(m[4])) * std::stod(m[6]);
    return {x, y};
}

bool isPng(const std::string& path) {
    const std::string bytes = readFile(path);
    return bytes.size() > 8 && bytes.compare(1, 3, "PNG") == 0;
}

class BattleScenario : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flak-battle-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        if (!HasFailure()) std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    int play(const std::string& script) {
        std::ofstream(path("session.txt")) << script;
        const std::string command = std::string("'") + FLAK_BINARY_DIR + "/flak' --headless --data-dir '" +
                                    path("profile") + "' --seed 11 --script '" + path("session.txt") +
                                    "' > '" + path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string m_dir;
};

TEST_F(BattleScenario, NewPlayerGoesThroughTheLoadingScreenIntoTheFirstBattle) {
    // The start button leads into a 0.5 s fade: the loading screen is on stage from about
    // frame 16 after the tap, the battle no sooner than 2.0 s after that.
    const std::string script =
        "wait 10\n"
        "tap 480 80\n"
        "wait 60\n"
        "screenshot " +
        path("loading.png") +
        "\n"
        "dump " +
        path("loading.json") +
        "\n"
        "wait 75\n"
        "dump " +
        path("still_loading.json") +
        "\n"
        "wait 130\n"
        "dump " +
        path("arrived.json") +
        "\n"
        "tap 5 300\n"
        "wait 80\n"
        "screenshot " +
        path("battle.png") +
        "\n"
        "dump " +
        path("battle.json") + "\n";
    ASSERT_EQ(play(script), 0) << readFile(path("out.txt"));

    const std::string loading = withoutBlanks(readFile(path("loading.json")));
    EXPECT_EQ(countOf(loading, "\"class\":\"StartFightLayer\""), 1) << path("loading.json");
    EXPECT_EQ(countOf(loading, "\"class\":\"GameFightLayer\""), 0);

    const std::string stillLoading = withoutBlanks(readFile(path("still_loading.json")));
    EXPECT_EQ(countOf(stillLoading, "\"class\":\"GameFightLayer\""), 0) << path("still_loading.json");

    const std::string arrived = withoutBlanks(readFile(path("arrived.json")));
    EXPECT_EQ(countOf(arrived, "\"class\":\"GameFightLayer\""), 1) << path("arrived.json");
    EXPECT_EQ(countOf(arrived, "\"class\":\"StartFightLayer\""), 0);
    EXPECT_DOUBLE_EQ(firstX(arrived, "PlaneFighter"), 480);

    const std::string battle = withoutBlanks(readFile(path("battle.json")));
    EXPECT_EQ(countOf(battle, "\"class\":\"PlaneFighter\""), 1) << path("battle.json");
    EXPECT_DOUBLE_EQ(firstX(battle, "PlaneFighter"), 5);
    EXPECT_GT(countOf(battle, "\"class\":\"GameBullet\""), 3);
    EXPECT_NE(battle.find("\"image\":\"scene/pk_background_01_02.png\""), std::string::npos);

    EXPECT_TRUE(isPng(path("loading.png")));
    EXPECT_TRUE(isPng(path("battle.png")));
}

TEST_F(BattleScenario, ExitPromptFreezesTheFightAndCancelResumesIt) {
    const std::string toTheFight =
        "wait 10\n"
        "tap 480 80\n"
        "wait 270\n"
        "tap 900 300\n"
        "wait 10\n"
        "back\n"
        "wait 30\n"
        "dump " +
        path("held1.json") +
        "\n"
        "wait 30\n"
        "dump " +
        path("held2.json") + "\n";
    ASSERT_EQ(play(toTheFight), 0) << readFile(path("out.txt"));
    const std::string held1 = withoutBlanks(readFile(path("held1.json")));
    const std::string held2 = withoutBlanks(readFile(path("held2.json")));
    ASSERT_EQ(countOf(held1, "\"class\":\"GameFightLayer\""), 1) << path("held1.json");
    ASSERT_EQ(countOf(held1, "\"tag\":1546"), 1);
    EXPECT_EQ(withoutFrame(held1), withoutFrame(held2)) << "nothing moves under the prompt";
    const double heldX = firstX(held1, "PlaneFighter");
    EXPECT_GT(heldX, 480);
    EXPECT_LT(heldX, 900);

    const std::pair<double, double> cancel = buttonCentre(held1, 1);  // confirm, then cancel
    ASSERT_GT(cancel.first, 0) << path("held1.json");
    const std::string resume = "tap " + std::to_string(static_cast<int>(cancel.first)) + " " +
                               std::to_string(static_cast<int>(cancel.second)) + "\n" +
                               "wait 5\n"
                               "dump " +
                               path("resumed.json") + "\n";
    ASSERT_EQ(play(toTheFight + resume), 0) << readFile(path("out.txt"));
    const std::string resumed = withoutBlanks(readFile(path("resumed.json")));
    EXPECT_EQ(countOf(resumed, "\"tag\":1546"), 0) << path("resumed.json");
    const double resumedX = firstX(resumed, "PlaneFighter");
    EXPECT_GT(resumedX, heldX);
    EXPECT_LE(resumedX, heldX + 7 * 6);
}

}  // namespace
