/*
 * Writes a recorded session as lines of text and reads it back strictly. A recording is the
 * header, then event and check lines in rising frame order, then one end line; parse walks the
 * lines in that same order and refuses the first that does not fit, naming its number. One table
 * of kind names serves both directions, so what eventLine writes is what parse looks up. load adds
 * the file handling around parse: it limits the size and puts the path in front of the error.
 */
#include "script/ReplayFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/AppDescription.h"
#include "store/FileSystem.h"

namespace engine {

namespace {

// 67108864 bytes; load holds the whole file in memory, so the size is checked before reading.
constexpr std::streamoff kMaxReplayBytes = 64ll * 1024 * 1024;

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};
// A kind without a row here would be written with no name, and parse would refuse the line.
// "check" and "end" are not inputs, so parse handles them before it searches this table.
const KindName kKinds[] = {
    {InputEvent::Kind::Press, "press"},
    {InputEvent::Kind::Move, "move"},
    {InputEvent::Kind::Release, "release"},
    {InputEvent::Kind::Cancel, "cancel"},
    {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Background, "background"},
    {InputEvent::Kind::Foreground, "foreground"},
    {InputEvent::Kind::Seed, "seed"},
    {InputEvent::Kind::Resize, "resize"},
    {InputEvent::Kind::Quit, "quit"},
    {InputEvent::Kind::Key, "key"},
    {InputEvent::Kind::PadButton, "pad"},
    {InputEvent::Kind::PadAxis, "axis"},
    {InputEvent::Kind::Wheel, "wheel"},
};

const char* upOrDown(bool down) {
    return down ? "down" : "up";
}

bool parseUpOrDown(const std::string& word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// These four kinds share one layout, touch id, x and y, in both eventLine and parse.
bool isTouch(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::Press || kind == InputEvent::Kind::Move ||
           kind == InputEvent::Kind::Release || kind == InputEvent::Kind::Cancel;
}

// Shortest text that reads back as the same float.
std::string floatText(float value) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f becomes 0.100000001
    // and reads back unchanged.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Splits at runs of white space, so a blank line gives no words and extra spaces do not matter.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Takes plain decimal digits with an optional minus; a plus sign, a lone "-" or trailing letters
// are refused. The limit of 20 characters just fits the longest 64-bit value,
// -9223372036854775808. On failure value keeps what it held.
bool toInteger(const std::string& text, long long min, long long max, long long& value) {
    if (text.empty() || text.size() > 20) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtoll reports overflow only through errno and never clears it, so an older error would
    // otherwise count against this number.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

bool toFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    // The whole word must be used up, so "1.5x" fails, and "nan" and "inf" parse but are refused
    // as not finite.
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// Exactly 16 lowercase hexadecimal digits; uppercase ones are refused.
bool isDigest(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

// The first word of a recording, so one application refuses another's files. parse expects two
// words on that line, so the name must hold no white space.
std::string ReplayFile::kind() {
    return AppDescription::current().name + "-replay";
}

std::string ReplayFile::headerText() const {
    std::string text = kind() + " " + std::to_string(kFormatVersion) + "\n";
    text += "build " + build + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    text += "window " + std::to_string(windowWidth) + " " + std::to_string(windowHeight) + "\n";
    text += "level " + std::to_string(levelCopy) + " " + std::to_string(levelPass) + "\n";
    if (monkey) text += "monkey\n";
    // The profile is embedded as it is, preceded by its line count, so a profile line reading
    // "events" cannot be taken for the header's end. A missing last newline is added before
    // counting: "a\nb" is announced as 2 lines, an empty profile as 0.
    std::string body = profile;
    if (!body.empty() && body.back() != '\n') body += '\n';
    long long lines = 0;
    for (char c : body) lines += c == '\n';
    text += "profile " + std::to_string(lines) + "\n" + body;
    text += "events\n";
    return text;
}

// A press of touch 20 at (480, 80) in frame 120 becomes "120 press 20 480 80". A kind with no
// values, such as back, ends after its name.
std::string ReplayFile::eventLine(long long frame, const InputEvent& e) {
    std::string name;
    for (const KindName& k : kKinds)
        if (k.kind == e.kind) name = k.name;
    std::string line = std::to_string(frame) + " " + name;
    if (isTouch(e.kind))
        line += " " + std::to_string(e.touchId) + " " + floatText(e.x) + " " + floatText(e.y);
    if (e.kind == InputEvent::Kind::Seed) line += " " + std::to_string(e.seed);
    if (e.kind == InputEvent::Kind::Resize)
        line += " " + std::to_string(e.width) + " " + std::to_string(e.height);
    if (e.kind == InputEvent::Kind::Key)
        line += std::string(" ") + keyName(static_cast<Key>(e.code)) + " " + upOrDown(e.down);
    if (e.kind == InputEvent::Kind::PadButton)
        line += std::string(" ") + padButtonName(static_cast<PadButton>(e.code)) + " " + upOrDown(e.down);
    if (e.kind == InputEvent::Kind::PadAxis)
        line += std::string(" ") + padAxisName(static_cast<PadAxis>(e.code)) + " " + std::to_string(e.value);
    if (e.kind == InputEvent::Kind::Wheel)
        line += " " + floatText(e.x) + " " + floatText(e.y) + " " + std::to_string(e.value);
    return line + "\n";
}

std::string ReplayFile::checkLine(long long frame, const std::string& sceneDigest) {
    return std::to_string(frame) + " check " + sceneDigest + "\n";
}

std::string ReplayFile::endLine(long long frame, const std::string& sceneDigest,
                                const std::string& profileDigest) {
    // The word comes before the frame here, unlike in check and event lines, which is how parse
    // tells the end line apart.
    return "end " + std::to_string(frame) + " scene " + sceneDigest + " profile " + profileDigest + "\n";
}

bool ReplayFile::parse(const std::string& text, ReplayFile& out, std::string& error) {
    out = ReplayFile();
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // A file saved with CRLF line ends would otherwise carry a carriage return into the
            // build and profile text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    size_t at = 0;
    // Numbers the message from 1 while the index counts from 0, and clears what was read so far.
    // It returns false so that callers can return its result directly.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(at + 1) + ": " + message;
        out = ReplayFile();
        return false;
    };
    // Splits the current line without moving past it; the caller advances only after checking the
    // words, so a failure still names the right line.
    auto next = [&](const char* what, std::vector<std::string>& w) {
        if (at >= lines.size()) {
            error = "line " + std::to_string(at + 1) + ": the file ends before its " + what + " line";
            return false;
        }
        w = words(lines[at]);
        return true;
    };
    std::vector<std::string> w;
    long long a = 0, b = 0;

    // The message set by next is replaced here, since an empty file deserves a plainer one.
    if (!next("first", w)) return fail("empty file: not a replay");
    const std::string& name = AppDescription::current().name;
    if (w.size() != 2 || w[0] != kind())
        return fail("not a " + name + " replay (it must start with '" + kind() + "')");
    if (w[1] != std::to_string(kFormatVersion))
        return fail("replay format " + w[1] + ", this build reads format " + std::to_string(kFormatVersion));
    ++at;
    if (!next("build", w)) return false;
    if (w.size() < 2 || w[0] != "build") return fail("expected 'build IDENTITY'");
    // Taken from the raw line rather than the words, so an identity with spaces inside survives; 6
    // skips "build" and one separator.
    out.build = lines[at].substr(lines[at].find("build") + 6);
    ++at;
    if (!next("seed", w)) return false;
    if (w.size() != 2 || w[0] != "seed" || !toInteger(w[1], 0, 0xFFFFFFFFll, a))
        return fail("expected 'seed N'");
    out.seed = static_cast<uint32_t>(a);
    ++at;
    if (!next("window", w)) return false;
    if (w.size() != 3 || w[0] != "window" || !toInteger(w[1], 1, 16384, a) || !toInteger(w[2], 1, 16384, b))
        return fail("expected 'window WIDTH HEIGHT' in pixels");
    out.windowWidth = static_cast<int>(a);
    out.windowHeight = static_cast<int>(b);
    ++at;
    if (!next("level", w)) return false;
    // Both numbers are zero or neither is: 0 0 and 3 5 pass, 0 5 does not.
    if (w.size() != 3 || w[0] != "level" || !toInteger(w[1], 0, 0x7FFFFFFF, a) ||
        !toInteger(w[2], 0, 0x7FFFFFFF, b) || (a == 0) != (b == 0))
        return fail("expected 'level CAMPAIGN LEVEL' (0 0 for the start screen)");
    out.levelCopy = static_cast<int>(a);
    out.levelPass = static_cast<int>(b);
    ++at;
    // The one optional header line; when it is absent, the index stays put for the profile line.
    if (at < lines.size() && words(lines[at]) == std::vector<std::string>{"monkey"}) {
        out.monkey = true;
        ++at;
    }
    if (!next("profile", w)) return false;
    if (w.size() != 2 || w[0] != "profile" || !toInteger(w[1], 0, 1000000, a))
        return fail("expected 'profile LINES'");
    // The index is still on the profile line. At index 6 with 3 lines announced, indices 7 to 9
    // are needed, so the file must have at least 10 lines.
    if (at + 1 + static_cast<size_t>(a) > lines.size())
        return fail("the profile's lines run past the end of the file");
    ++at;
    // Copied without being interpreted; each line gets its newline back, so a non-empty profile
    // always ends with one.
    for (long long i = 0; i < a; ++i) out.profile += lines[at++] + "\n";
    if (!next("events", w)) return false;
    if (w.size() != 1 || w[0] != "events") return fail("expected 'events'");
    ++at;

    long long lastFrame = 0;
    // The recorder writes a check every kCheckInterval steps, so no step of a real recording lies
    // further than that past the check before it. A frame beyond is not one this file could hold
    // (a damaged or made-up number such as 2^40), and playing up to it would never end.
    long long lastCheck = 0;
    // The distance counts from the last check line, or from 0 before the first one; exactly
    // kCheckInterval steps is still allowed.
    auto heldByChecks = [&](long long frame) { return frame - lastCheck <= kCheckInterval; };
    auto beyondChecks = [&](long long frame) {
        return "step " + std::to_string(frame) + " is more than " + std::to_string(kCheckInterval) +
               " steps after the last check (step " + std::to_string(lastCheck) +
               "): a recording checks the scene every " + std::to_string(kCheckInterval) +
               " steps, so the file is damaged";
    };
    for (; at < lines.size(); ++at) {
        w = words(lines[at]);
        // Blank lines are allowed among the events and even after the end line, where anything
        // else is refused.
        if (w.empty()) continue;
        if (out.finished) return fail("nothing may follow the end line");
        if (w[0] == "end") {
            if (w.size() != 6 || !toInteger(w[1], 0, 1ll << 40, a) || w[2] != "scene" || !isDigest(w[3]) ||
                w[4] != "profile" || !isDigest(w[5]))
                return fail("expected 'end FRAME scene DIGEST profile DIGEST'");
            if (a < lastFrame) return fail("the end frame comes before the last event");
            if (!heldByChecks(a)) return fail(beyondChecks(a));
            out.finished = true;
            out.endFrame = a;
            out.sceneDigest = w[3];
            out.profileDigest = w[5];
            continue;
        }
        if (w.size() < 2 || !toInteger(w[0], 0, 1ll << 40, a))
            return fail("expected 'FRAME KIND ...' or 'end ...'");
        // Equal frames pass, because several inputs can fall in one step; only going back is an
        // error.
        if (a < lastFrame) return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
        if (!heldByChecks(a)) return fail(beyondChecks(a));
        lastFrame = a;
        if (w[1] == "check") {
            if (w.size() != 3 || !isDigest(w[2])) return fail("expected 'FRAME check DIGEST'");
            out.checks.push_back({a, w[2]});
            // Moved only after the check has passed the distance test itself, so a far-off check
            // cannot vouch for its own frame.
            lastCheck = a;
            continue;
        }
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds)
            if (w[1] == k.name) kind = &k;
        if (!kind) return fail("unknown input '" + w[1] + "'");
        TimedEvent timed;
        timed.frame = a;
        timed.event.kind = kind->kind;
        bool ok = true;
        if (isTouch(kind->kind)) {
            ok = w.size() == 5 && toInteger(w[2], -1000000, 1000000, b) && toFloat(w[3], timed.event.x) &&
                 toFloat(w[4], timed.event.y);
            // Stored before ok is looked at; if the values were bad, the event is dropped below
            // and never reaches the list.
            timed.event.touchId = static_cast<int>(b);
        } else if (kind->kind == InputEvent::Kind::Seed) {
            ok = w.size() == 3 && toInteger(w[2], 0, 0xFFFFFFFFll, b);
            timed.event.seed = static_cast<uint32_t>(b);
        } else if (kind->kind == InputEvent::Kind::Resize) {
            long long h = 0;
            ok = w.size() == 4 && toInteger(w[2], 1, 16384, b) && toInteger(w[3], 1, 16384, h);
            timed.event.width = static_cast<int>(b);
            timed.event.height = static_cast<int>(h);
        } else if (kind->kind == InputEvent::Kind::Key) {
            // Just a start value: when the name is unknown, ok turns false and the key is not
            // used.
            Key key = Key::Left;
            ok = w.size() == 4 && keyFromName(w[2], key) && parseUpOrDown(w[3], timed.event.down);
            timed.event.code = static_cast<int>(key);
        } else if (kind->kind == InputEvent::Kind::PadButton) {
            PadButton button = PadButton::A;
            ok = w.size() == 4 && padButtonFromName(w[2], button) && parseUpOrDown(w[3], timed.event.down);
            timed.event.code = static_cast<int>(button);
        } else if (kind->kind == InputEvent::Kind::PadAxis) {
            PadAxis axis = PadAxis::LeftX;
            ok = w.size() == 4 && padAxisFromName(w[2], axis) && toInteger(w[3], kPadAxisMin, kPadAxisMax, b);
            timed.event.code = static_cast<int>(axis);
            timed.event.value = static_cast<int>(b);
        } else if (kind->kind == InputEvent::Kind::Wheel) {
            ok = w.size() == 5 && toFloat(w[2], timed.event.x) && toFloat(w[3], timed.event.y) &&
                 toInteger(w[4], -1000, 1000, b);
            timed.event.value = static_cast<int>(b);
        } else {
            // Kinds without values must have nothing after the name.
            ok = w.size() == 2;
        }
        if (!ok) return fail("bad values for '" + w[1] + "'");
        out.events.push_back(timed);
    }
    // A file that stops without an end line is accepted too, with finished left false; callers
    // must look at it before using the end frame and digests.
    return true;
}

bool ReplayFile::load(const std::string& path, ReplayFile& out, std::string& error) {
    std::ifstream in;
    // Anything but a regular file is never opened, so it ends in the same error as a missing one,
    // with out untouched.
    if (FileSystem::isRegularFile(path)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be told, hence the test for a negative size.
    if (size < 0 || size > kMaxReplayBytes) {
        error = path + " is not a readable file of at most 64 MB";
        return false;
    }
    in.seekg(0, std::ios::beg);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file arrives here as empty text and is refused by parse.
    if (!parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
