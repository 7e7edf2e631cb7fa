/*
 * Turns script text into a list of commands, or into one error that names the line at fault.
 * parse() cuts the text into lines, refuses control characters, trims, and splits each line at its
 * first blank into a verb and the rest. The verb's table row tells parseArguments how to read the
 * rest, with small readers for numbers, names and paths. The readers return success flags,
 * parseArguments turns a failure into words, and parse() adds the line number. Commands gather in
 * a local list, so the caller gets all of them or none.
 */
#include "script/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/ControlNames.h"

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

// Takes digits only. strtoull alone would also accept leading blanks, a sign or trailing text, so
// each character is checked first. value may be overwritten even when the result is false, so use
// it only after true.
bool parseWhole(const std::string& text, unsigned long long max, unsigned long long& value) {
    // Twenty digits is the length of the largest 64-bit value, 18446744073709551615. A larger
    // number of the same length, such as 99999999999999999999, passes here and is caught by errno
    // below.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    errno = 0;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && value <= max;
}

// strtof stops at the first character it cannot use, so end must be the end of the text: 12px
// stops after 12 and is refused. It also reads inf and nan, which isfinite turns away; errno
// catches values too large for a float, such as 1e50.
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
    // tolower is undefined for negative values other than EOF, and a byte of a UTF-8 name is
    // negative where char is signed, hence the cast.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Several verbs share an argument shape, so parseArguments switches on args rather than on kind.
struct Verb {
    const char* name;
    ScriptCommand::Kind kind;
    enum class Args { None, Frames, Point, Seed, Size, Path, Key, Pad, Wheel } args;
};

// pad is listed as PadButton only; parseArguments changes the kind when the name is an axis. A row
// that reuses an argument shape needs no new parsing code, but a new kind also needs a case in
// ScriptRunner::run.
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
    {"key", ScriptCommand::Kind::Key, Verb::Args::Key},
    {"pad", ScriptCommand::Kind::PadButton, Verb::Args::Pad},
    {"wheel", ScriptCommand::Kind::Wheel, Verb::Args::Wheel},
};

bool parseUpOrDown(const std::string& word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// Strips one minus sign and leaves the rest to parseWhole, so --5, +5 and a lone minus are
// refused.
bool parseSigned(const std::string& text, long long min, long long max, long long& value) {
    // A typographic minus (U+2212) reads as '-': it is what a range copied from a page holds.
    static const std::string kTypographicMinus = "\xE2\x88\x92";
    std::string digits = text;
    bool negative = false;
    if (text.compare(0, kTypographicMinus.size(), kTypographicMinus) == 0) {
        negative = true;
        digits = text.substr(kTypographicMinus.size());
    } else if (!text.empty() && text[0] == '-') {
        negative = true;
        digits = text.substr(1);
    }
    unsigned long long magnitude = 0;
    // The cap of 2^40 keeps the cast and the negation well inside long long. The caller's range is
    // applied afterwards, to the signed value.
    if (!parseWhole(digits, 1ull << 40, magnitude)) return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return value >= min && value <= max;
}

std::string keyNames() {
    std::string names;
    for (int i = 0; i < static_cast<int>(Key::Count); ++i)
        names += std::string(i ? ", " : "") + keyName(static_cast<Key>(i));
    return names;
}

std::string padNames() {
    std::string names;
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        names += std::string(i ? ", " : "") + padButtonName(static_cast<PadButton>(i));
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
        names += std::string(", ") + padAxisName(static_cast<PadAxis>(i));
    return names;
}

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
            // parseWhole has only an upper bound, so zero is refused separately.
            if (!parseWhole(args[0], ScriptParser::kMaxWindowPixels, w) || w == 0)
                return "bad window width '" + args[0] + "'" + range;
            if (!parseWhole(args[1], ScriptParser::kMaxWindowPixels, h) || h == 0)
                return "bad window height '" + args[1] + "'" + range;
            command.width = static_cast<int>(w);
            command.height = static_cast<int>(h);
            return "";
        }
        case Verb::Args::Path:
            // Goes back to rest instead of args, so blanks inside a file name survive.
            command.path = trim(rest);
            if (command.path.empty()) return "usage: " + name + " FILE";
            // Relies on parse() having set command.kind before the call; dump shares this case and
            // takes any file name.
            if (command.kind == ScriptCommand::Kind::Screenshot && !endsWithPng(command.path))
                return "screenshot file must end in .png";
            return "";
        case Verb::Args::Key: {
            Key key = Key::Left;
            if (args.size() != 2) return "usage: key NAME down|up";
            if (!keyFromName(args[0], key))
                return "unknown key '" + args[0] + "' (one of " + keyNames() + ")";
            if (!parseUpOrDown(args[1], command.down))
                return "expected down or up after the key, not '" + args[1] + "'";
            command.code = static_cast<int>(key);
            return "";
        }
        case Verb::Args::Pad: {
            if (args.size() != 2) return "usage: pad BUTTON down|up, or pad AXIS VALUE";
            PadButton button = PadButton::A;
            PadAxis axis = PadAxis::LeftX;
            // Buttons are tried before axes, and the match decides what the second word must be:
            // down or up for a button, a number for an axis.
            if (padButtonFromName(args[0], button)) {
                if (!parseUpOrDown(args[1], command.down))
                    return "expected down or up after the button, not '" + args[1] + "'";
                command.code = static_cast<int>(button);
                return "";
            }
            if (!padAxisFromName(args[0], axis))
                return "unknown pad control '" + args[0] + "' (one of " + padNames() + ")";
            long long value = 0;
            if (!parseSigned(args[1], kPadAxisMin, kPadAxisMax, value))
                return "bad axis value '" + args[1] + "' (" + std::to_string(kPadAxisMin) + " to " +
                       std::to_string(kPadAxisMax) + ")";
            // The table row said PadButton; without this change the runner would take the axis
            // code for a button.
            command.kind = ScriptCommand::Kind::PadAxis;
            command.code = static_cast<int>(axis);
            command.value = static_cast<int>(value);
            return "";
        }
        case Verb::Args::Wheel: {
            long long notches = 0;
            if (args.size() != 3) return "usage: wheel X Y NOTCHES";
            if (!parseCoordinate(args[0], command.x)) return "bad X coordinate '" + args[0] + "'";
            if (!parseCoordinate(args[1], command.y)) return "bad Y coordinate '" + args[1] + "'";
            if (!parseSigned(args[2], -100, 100, notches))
                return "bad notch count '" + args[2] + "' (-100 to 100)";
            command.value = static_cast<int>(notches);
            return "";
        }
    }
    // Each Args value returns from its own case, so this is reached only if a value is added
    // without one.
    return "internal: unhandled arguments";
}

}  // namespace

// out is emptied at once and filled only at the end, so a failed parse leaves it empty. error is
// written only on failure. Empty text, or nothing but comments, succeeds with no commands.
bool ScriptParser::parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::vector<ScriptCommand> commands;
    size_t start = 0;
    // A UTF-8 byte-order mark from an editor is not part of the first command.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. end is then text.size() and start becomes one past it,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Lets CRLF files through. It must come before the check below, which refuses any '\r'
        // still in the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();

        auto fail = [&](const std::string& message) {
            error = "script:" + std::to_string(lineNumber) + ": " + message;
            return false;
        };
        // Runs before comments are skipped, so a control character in a comment fails too. The
        // cast keeps UTF-8 bytes from turning negative and so falling below 0x20.
        for (char c : line) {
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                return fail("control character in line");
        }
        std::string content = trim(line);
        // '#' counts only at the start of a line: in "wait 5 # pause" the extra words break the
        // argument count, and in a dump path it is part of the name.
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
        // For a bare verb such as back, verbEnd equals the size and substr gives an empty string.
        std::string problem = parseArguments(*verb, content.substr(verbEnd), command);
        if (!problem.empty()) return fail(problem);
        commands.push_back(std::move(command));
    }
    out = std::move(commands);
    return true;
}

}  // namespace engine
