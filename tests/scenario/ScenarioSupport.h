// What the scenario tests share: a temporary directory per test, running the built flak on a
// script in it, and reading the node dumps and the profile it leaves behind.
#pragma once
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace scenario {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Dumps are searched on their text with the blanks outside strings taken out, so the writer's
// layout does not matter.
inline std::string withoutBlanks(const std::string& text) {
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

inline int countOf(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

inline bool has(const std::string& text, const std::string& needle) {
    return text.find(needle) != std::string::npos;
}

inline std::string classMarker(const std::string& className) {
    return "\"class\":\"" + className + "\"";
}

inline bool isPng(const std::string& path) {
    const std::string bytes = readFile(path);
    return bytes.size() > 8 && bytes.compare(0, 4, "\x89PNG") == 0;
}

// A window position; negative when what was looked for is not in the dump.
struct Point {
    double x = -1;
    double y = -1;
};

// The number under key in the first object at or after from; NaN when there is none. Keys of
// a node come before its children, so the first match after a class marker is that node's.
inline double numberAfter(const std::string& dump, size_t from, const std::string& key) {
    if (from == std::string::npos) return std::nan("");
    const std::string marker = "\"" + key + "\":";
    const size_t at = dump.find(marker, from);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(dump.c_str() + at + marker.size(), nullptr);
}

// Window centre of the index-th button (0 first) inside the first node of ownerClass.
inline Point buttonCentre(const std::string& dump, const std::string& ownerClass, int index) {
    size_t at = dump.find(classMarker(ownerClass));
    for (int i = 0; i <= index && at != std::string::npos; ++i)
        at = dump.find(classMarker("UIButtonObject"), at + 1);
    if (at == std::string::npos) return {};
    const double width = numberAfter(dump, at, "width");
    const double height = numberAfter(dump, at, "height");
    return {numberAfter(dump, at, "worldX") + (0.5 - numberAfter(dump, at, "anchorX")) * width,
            numberAfter(dump, at, "worldY") + (0.5 - numberAfter(dump, at, "anchorY")) * height};
}

// Window position of the index-th node whose own keys contain key (the worldX/worldY written
// before it). Sprites and cards are centred on their anchor, so this is where a tap lands.
inline Point centreOf(const std::string& dump, const std::string& key, int index = 0) {
    size_t at = std::string::npos;
    for (int i = 0; i <= index; ++i) {
        at = dump.find(key, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return {};
    }
    const size_t wx = dump.rfind("\"worldX\":", at);
    const size_t wy = dump.rfind("\"worldY\":", at);
    if (wx == std::string::npos || wy == std::string::npos) return {};
    return {std::atof(dump.c_str() + wx + 9), std::atof(dump.c_str() + wy + 9)};
}

// The integer profile value of key, or -1.
inline int profileInt(const std::string& profile, const std::string& key) {
    const std::string needle = "i " + key + " ";
    const size_t at = profile.find(needle);
    return at == std::string::npos ? -1 : std::atoi(profile.c_str() + at + needle.size());
}

// Script text: one command a line.
inline std::string lines(std::initializer_list<std::string> list) {
    std::string text;
    for (const std::string& line : list) text += line + "\n";
    return text;
}

inline std::string tapAt(const Point& p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Each test gets a directory of its own under /tmp, kept when the test fails so its dumps and
// screenshots can be looked at.
class ScenarioFixture : public ::testing::Test {
protected:
    explicit ScenarioFixture(std::string name)
        : m_name(std::move(name)), m_folder("flak-" + m_name), m_dir(m_folder.str()) {}

    void SetUp() override { ASSERT_TRUE(m_folder.made()); }
    void TearDown() override { m_folder.keepIf(HasFailure()); }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Runs flak headless on the script with the profile directory profileDir (under the test's
    // directory) and the extra flags; its output goes to out.txt. Returns the exit status.
    int runFlak(const std::string& script, const std::string& flags,
                const std::string& profileDir = "profile") {
        std::ofstream(path("session.txt")) << script;
        const std::string command = std::string("'") + FLAK_BINARY_DIR + "/flak' --headless " + flags +
                                    " --data-dir '" + path(profileDir) + "' --script '" +
                                    path("session.txt") + "' > '" + path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // flak with exactly these arguments (no --headless, no --data-dir added); output to out.txt.
    int flak(const std::string& args) {
        const std::string command =
            std::string("'") + FLAK_BINARY_DIR + "/flak' " + args + " > '" + path("out.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // What the last run printed, for failure messages.
    std::string output() const { return readFile(path("out.txt")); }
    std::string dump(const std::string& name) const { return withoutBlanks(readFile(path(name))); }
    std::string profile() const { return readFile(path("profile/profile.dat")); }

    // Shows a screen: a wait, then a screenshot and a dump named after it.
    std::string capture(const std::string& name, int frames = 60) const {
        return lines({"wait " + std::to_string(frames), "screenshot " + path(name + ".png"),
                      "dump " + path(name + ".json")});
    }

private:
    std::string m_name;
    testsupport::TempFolder m_folder;
    std::string m_dir;
};

}  // namespace scenario
