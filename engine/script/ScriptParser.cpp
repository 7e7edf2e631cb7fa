#include "script/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trim(const std::string& s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlank(s[begin])) ++begin;
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool parseWhole(const std::string& text, unsigned long long max, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && value <= max;
}

bool parseCoordinate(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtof(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

struct Verb {
    const char* name;
    ScriptCommand::Kind kind;
    enum class Args { None, Frames, Point, Seed, Size, Path } args;
};

const Verb kVerbs[] = {
    {"wait", ScriptCommand::Kind::Wait, Verb::Args::Frames},
    {"tap", ScriptCommand::Kind::Tap, Verb::Args::Point},
    {"press", ScriptCommand::Kind::Press, Verb::Args::Point},
    {"move", ScriptCommand::Kind::Move, Verb::Args::Point},
    {"release", ScriptCommand::Kind::Release, Verb::Args::Point},
    {"back", ScriptCommand::Kind::Back, Verb::Args::None},
    {"background", ScriptCommand::Kind::Background, Verb::Args::None},
    {"foreground", ScriptCommand::Kind::Foreground, Verb::Args::None},
    {"seed", ScriptCommand::Kind::Seed, Verb::Args::Seed},
    {"resize", ScriptCommand::Kind::Resize, Verb::Args::Size},
    {"screenshot", ScriptCommand::Kind::Screenshot, Verb::Args::Path},
    {"dump", ScriptCommand::Kind::Dump, Verb::Args::Path},
};

// Fills `command` from the words after the verb; returns "" or what is wrong.
std::string parseArguments(const Verb& verb, const std::string& rest, ScriptCommand& command) {
    std::vector<std::string> args = words(rest);
    const std::string name = verb.name;
    switch (verb.args) {
        case Verb::Args::None:
            if (!args.empty()) return "'" + name + "' takes no arguments";
            return "";
        case Verb::Args::Frames: {
            unsigned long long n = 0;
            if (args.size() != 1) return "usage: wait FRAMES";
            if (!parseWhole(args[0], ScriptParser::kMaxWaitFrames, n))
                return "bad frame count '" + args[0] + "' (0 to " +
                       std::to_string(ScriptParser::kMaxWaitFrames) + ")";
            command.frames = static_cast<int>(n);
            return "";
        }
        case Verb::Args::Point:
            if (args.size() != 2) return "usage: " + name + " X Y";
            if (!parseCoordinate(args[0], command.x)) return "bad X coordinate '" + args[0] + "'";
            if (!parseCoordinate(args[1], command.y)) return "bad Y coordinate '" + args[1] + "'";
            return "";
        case Verb::Args::Seed: {
            unsigned long long n = 0;
            if (args.size() != 1) return "usage: seed N";
            if (!parseWhole(args[0], 0xFFFFFFFFull, n)) return "bad seed '" + args[0] + "' (0 to 4294967295)";
            command.seed = static_cast<uint32_t>(n);
            return "";
        }
        case Verb::Args::Size: {
            unsigned long long w = 0, h = 0;
            if (args.size() != 2) return "usage: resize WIDTH HEIGHT";
            const std::string range = " (1 to " + std::to_string(ScriptParser::kMaxWindowPixels) + ")";
            if (!parseWhole(args[0], ScriptParser::kMaxWindowPixels, w) || w == 0)
                return "bad window width '" + args[0] + "'" + range;
            if (!parseWhole(args[1], ScriptParser::kMaxWindowPixels, h) || h == 0)
                return "bad window height '" + args[1] + "'" + range;
            command.width = static_cast<int>(w);
            command.height = static_cast<int>(h);
            return "";
        }
        case Verb::Args::Path:
            command.path = trim(rest);
            if (command.path.empty()) return "usage: " + name + " FILE";
            if (command.kind == ScriptCommand::Kind::Screenshot && !endsWithPng(command.path))
                return "screenshot file must end in .png";
            return "";
    }
    return "internal: unhandled arguments";
}

}  // namespace

bool ScriptParser::parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::vector<ScriptCommand> commands;
    size_t start = 0;
    // A UTF-8 byte-order mark from an editor is not part of the first command.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        auto fail = [&](const std::string& message) {
            error = "script:" + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        for (char c : line) {
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                return fail("control character in line");
        }
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;

        size_t verbEnd = 0;
        while (verbEnd < content.size() && !isBlank(content[verbEnd])) ++verbEnd;
        std::string verbName = content.substr(0, verbEnd);
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs) {
            if (verbName == v.name) verb = &v;
        }
        if (!verb) return fail("unknown command '" + verbName + "'");

        ScriptCommand command;
        command.kind = verb->kind;
        command.line = lineNumber;
        std::string problem = parseArguments(*verb, content.substr(verbEnd), command);
        if (!problem.empty()) return fail(problem);
        commands.push_back(std::move(command));
    }
    out = std::move(commands);
    return true;
}

}  // namespace engine
