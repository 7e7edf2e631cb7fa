// Plays a new player's way into the first battle through the built executable, headless:
// start button, loading screen, the tank's entrance, driving to a touch and firing.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

const std::string kNotFound;

std::string classMarker(const std::string& className) {
    return "\"class\":\"" + className + "\"";
}

// The number under key in the first object at or after from; NaN when there is none. Keys of
// a node come before its children, so the first match after a class marker is that node's.
double numberAfter(const std::string& dump, size_t from, const std::string& key) {
    if (from == std::string::npos) return std::nan("");
    const std::string marker = "\"" + key + "\":";
    const size_t at = dump.find(marker, from);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(dump.c_str() + at + marker.size(), nullptr);
}

double firstX(const std::string& dump, const std::string& className) {
    return numberAfter(dump, dump.find(classMarker(className)), "x");
}

// Everything but the frame counter, so two dumps of a frozen fight compare equal.
std::string withoutFrame(std::string dump) {
    const size_t at = dump.find("\"frame\":");
    if (at != std::string::npos) dump.erase(at, dump.find(',', at) + 1 - at);
    return dump;
}

struct Point {
    double x = -1;
    double y = -1;
};

// Window centre of the index-th button (0 first) inside the first node of ownerClass.
Point buttonCentre(const std::string& dump, const std::string& ownerClass, int index) {
    size_t at = dump.find(classMarker(ownerClass));
    for (int i = 0; i <= index && at != std::string::npos; ++i)
        at = dump.find(classMarker("UIButtonObject"), at + 1);
    if (at == std::string::npos) return {};
    const double width = numberAfter(dump, at, "width");
    const double height = numberAfter(dump, at, "height");
    return {numberAfter(dump, at, "worldX") + (0.5 - numberAfter(dump, at, "anchorX")) * width,
            numberAfter(dump, at, "worldY") + (0.5 - numberAfter(dump, at, "anchorY")) * height};
}

std::string tapAt(const Point& p) {
    return "tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) +
           "\n";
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

    std::string dump(const std::string& name) const { return withoutBlanks(readFile(path(name))); }

    // A fresh profile from the start button to the tank's arrival, with dumps of the loading
    // screen on the way. The start button leads into a 0.5 s fade: the loading screen is on
    // stage from about frame 16 after the tap, and the battle must not come before 2.0 s
    // after that. Returns the script that gets there (closing the first-play guide when it is
    // up), or "" when the run failed.
    std::string intoTheFight() {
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
            path("arrived.json") + "\n";
        if (play(script) != 0) {
            ADD_FAILURE() << readFile(path("out.txt"));
            return kNotFound;
        }
        const std::string arrived = dump("arrived.json");
        if (countOf(arrived, classMarker("NewGuildLayer")) == 0) return script;
        const Point close = buttonCentre(arrived, "NewGuildLayer", 0);
        if (close.x < 0) {
            ADD_FAILURE() << "the guide has no button: " << path("arrived.json");
            return kNotFound;
        }
        return script + tapAt(close) + "wait 2\n";
    }

    std::string m_dir;
};

TEST_F(BattleScenario, NewPlayerGoesThroughTheLoadingScreenIntoTheFirstBattle) {
    const std::string start = intoTheFight();
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(play(start +
                   "tap 5 300\n"
                   "wait 80\n"
                   "screenshot " +
                   path("battle.png") +
                   "\n"
                   "dump " +
                   path("battle.json") + "\n"),
              0)
        << readFile(path("out.txt"));

    const std::string loading = dump("loading.json");
    EXPECT_EQ(countOf(loading, classMarker("StartFightLayer")), 1) << path("loading.json");
    EXPECT_EQ(countOf(loading, classMarker("GameFightLayer")), 0);
    EXPECT_EQ(countOf(dump("still_loading.json"), classMarker("GameFightLayer")), 0)
        << path("still_loading.json");

    const std::string arrived = dump("arrived.json");
    EXPECT_EQ(countOf(arrived, classMarker("GameFightLayer")), 1) << path("arrived.json");
    EXPECT_EQ(countOf(arrived, classMarker("StartFightLayer")), 0);
    EXPECT_DOUBLE_EQ(firstX(arrived, "PlaneFighter"), 480);

    const std::string battle = dump("battle.json");
    EXPECT_EQ(countOf(battle, classMarker("PlaneFighter")), 1) << path("battle.json");
    EXPECT_DOUBLE_EQ(firstX(battle, "PlaneFighter"), 5);
    EXPECT_GT(countOf(battle, classMarker("GameBullet")), 3);
    EXPECT_NE(battle.find("\"image\":\"scene/pk_background_01_02.png\""), std::string::npos);

    EXPECT_TRUE(isPng(path("loading.png")));
    EXPECT_TRUE(isPng(path("battle.png")));
}

TEST_F(BattleScenario, ExitPromptFreezesTheFightAndCancelResumesIt) {
    const std::string start = intoTheFight();
    ASSERT_FALSE(start.empty());
    const std::string toThePrompt = start +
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
    ASSERT_EQ(play(toThePrompt), 0) << readFile(path("out.txt"));
    const std::string held1 = dump("held1.json");
    ASSERT_EQ(countOf(held1, classMarker("GameFightLayer")), 1) << path("held1.json");
    ASSERT_EQ(countOf(held1, "\"tag\":1546"), 1);
    EXPECT_EQ(withoutFrame(held1), withoutFrame(dump("held2.json"))) << "nothing moves under the prompt";
    const double heldX = firstX(held1, "PlaneFighter");
    EXPECT_GT(heldX, 480);
    EXPECT_LT(heldX, 900);

    const Point cancel = buttonCentre(held1, "GameTipDialog", 1);  // confirm, then cancel
    ASSERT_GT(cancel.x, 0) << path("held1.json");
    ASSERT_EQ(play(toThePrompt + tapAt(cancel) + "wait 5\n" + "dump " + path("resumed.json") + "\n"), 0)
        << readFile(path("out.txt"));
    const std::string resumed = dump("resumed.json");
    EXPECT_EQ(countOf(resumed, "\"tag\":1546"), 0) << path("resumed.json");
    const double resumedX = firstX(resumed, "PlaneFighter");
    EXPECT_GT(resumedX, heldX);
    EXPECT_LE(resumedX, heldX + 7 * 6);
}

}  // namespace
