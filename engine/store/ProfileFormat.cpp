/*
 * Turns a map of typed entries into lines of text and back, refusing the whole text at the first
 * thing out of place. Keys and string values pass through escape() and unescape(), which keep raw
 * spaces and line ends out of the fields, so decode() can cut lines at every LF and fields at
 * every space. Int values and the trailer's count share parseInt(). Nothing is kept between calls;
 * the program name in the header is asked of AppDescription each time.
 */
#include "store/ProfileFormat.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/AppDescription.h"

namespace engine {

namespace {

std::string header() {
    return AppDescription::current().name + "-profile 1";
}

char typeLetter(ProfileEntry::Type type) {
    switch (type) {
        case ProfileEntry::Type::Bool:
            return 'b';
        case ProfileEntry::Type::Int:
            return 'i';
        case ProfileEntry::Type::String:
            return 's';
    }
    return 's';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lines without their ends. A file edited by hand may end its lines with CR LF; values never
// hold a raw CR (it is written escaped), so a CR before the LF is always part of the line end.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t length = end - start;
        // The length test keeps a blank line from looking at the byte before its own start.
        if (length > 0 && text[end - 1] == '\r') --length;
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
    return lines;
}

// The UTF-8 byte-order mark some editors put in front of a file they save.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string lineError(size_t lineIndex, const std::string& message) {
    return "line " + std::to_string(lineIndex + 1) + ": " + message;
}

}  // namespace

std::string ProfileFormat::escape(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    // Unsigned, so bytes from 0x80 up are not negative and do not fall under the control-character
    // test; UTF-8 text passes through unchanged.
    for (unsigned char c : raw) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case ' ':
                // The space separates fields in a line, so a raw one in a key or value would make
                // decode() see an extra field.
                out += "\\s";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Room for a backslash, the x, two hex digits and the closing NUL: byte 0x01
                    // becomes \x01.
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// On failure raw may hold the part read so far, so callers must go by the result. Bytes that
// escape() would have written escaped are refused when they appear raw.
bool ProfileFormat::unescape(const std::string& escaped, std::string& raw) {
    raw.clear();
    for (size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == 0x7f) return false;
            raw += c;
            continue;
        }
        if (++i >= escaped.size()) return false;
        switch (escaped[i]) {
            case '\\':
                raw += '\\';
                break;
            case 's':
                raw += ' ';
                break;
            case 'n':
                raw += '\n';
                break;
            case 'r':
                raw += '\r';
                break;
            case 't':
                raw += '\t';
                break;
            case 'x': {
                // Both digits must lie inside the text: in "\x4" i is 1 and the size 3, so 1 + 2
                // reaches the end and the escape is refused.
                if (i + 2 >= escaped.size()) return false;
                int hi = hexDigit(escaped[i + 1]);
                int lo = hexDigit(escaped[i + 2]);
                if (hi < 0 || lo < 0) return false;
                raw += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

bool ProfileFormat::parseInt(const std::string& text, int& value) {
    // The longest int, -2147483648, has 11 characters. The cap also keeps strtoll() far from
    // overflow, at the price of refusing numbers padded with many zeros.
    if (text.empty() || text.size() > 12) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    // Checked before strtoll(), which by itself would skip leading blanks, accept a plus sign and
    // stop quietly at the first stray character.
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

std::string ProfileFormat::encode(const ProfileEntries& entries) {
    std::string out = header();
    out += '\n';
    // The map iterates in key order, so equal entries give identical text whatever order they were
    // set in.
    for (const auto& [key, entry] : entries) {
        out += typeLetter(entry.type);
        out += ' ';
        out += escape(key);
        out += ' ';
        // Bool and int text goes out as it stands, so it must already be in canonical form;
        // decode() would refuse anything else.
        out += entry.type == ProfileEntry::Type::String ? escape(entry.text) : entry.text;
        out += '\n';
    }
    out += "end " + std::to_string(entries.size()) + "\n";
    return out;
}

bool ProfileFormat::decode(const std::string& text, ProfileEntries& out, std::string& error) {
    out.clear();
    const bool marked = text.compare(0, 3, kByteOrderMark) == 0;
    std::vector<std::string> lines = splitLines(marked ? text.substr(3) : text);
    if (lines.empty() || lines[0] != header()) {
        error = lineError(0, "not a profile file (missing \"" + header() + "\" header)");
        return false;
    }
    ProfileEntries entries;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        // Tested before the entry form. No entry can be mistaken for the trailer, since an entry
        // has its first space at index 1 and the trailer at index 3.
        if (line.rfind("end ", 0) == 0) {
            int count = -1;
            // This also catches a trailer cut short: with 12 entries, "end 12" truncated to "end
            // 1" no longer matches.
            if (!parseInt(line.substr(4), count) || count != static_cast<int>(entries.size())) {
                error = lineError(n, "entry count does not match the trailer");
                return false;
            }
            if (n + 1 != lines.size()) {
                error = lineError(n + 1, "data after the end trailer");
                return false;
            }
            // The caller's map is filled here and nowhere else, so every refusal above and below
            // leaves it empty.
            out = std::move(entries);
            return true;
        }
        size_t firstSpace = line.find(' ');
        size_t secondSpace = firstSpace == std::string::npos ? firstSpace : line.find(' ', firstSpace + 1);
        // For "i G_gold 250" the spaces are at 1 and 8, so the key is the 6 characters from index
        // 2 and the value starts at 9. Two spaces side by side mean an empty key, and a space at
        // the line's end an empty value.
        if (firstSpace != 1 || secondSpace == std::string::npos ||
            line.find(' ', secondSpace + 1) != std::string::npos) {
            error = lineError(n, "expected \"<type> <key> <value>\"");
            return false;
        }
        std::string key;
        std::string value = line.substr(secondSpace + 1);
        if (!unescape(line.substr(2, secondSpace - 2), key)) {
            error = lineError(n, "bad key");
            return false;
        }
        ProfileEntry entry;
        int number = 0;
        switch (line[0]) {
            case 'b':
                if (value != "0" && value != "1") {
                    error = lineError(n, "bool value must be 0 or 1");
                    return false;
                }
                entry.type = ProfileEntry::Type::Bool;
                entry.text = value;
                break;
            case 'i':
                if (!parseInt(value, number)) {
                    error = lineError(n, "bad int value");
                    return false;
                }
                entry.type = ProfileEntry::Type::Int;
                // Written anew from the number, so "007" is kept as "7" and "-0" as "0", and
                // encoding again gives the same entry.
                entry.text = std::to_string(number);
                break;
            case 's':
                entry.type = ProfileEntry::Type::String;
                if (!unescape(value, entry.text)) {
                    error = lineError(n, "bad string escape");
                    return false;
                }
                break;
            default:
                error = lineError(n, "unknown value type");
                return false;
        }
        // Keys are compared after unescaping, so "a" and "\x61" count as the same key.
        if (!entries.emplace(key, entry).second) {
            error = lineError(n, "duplicate key");
            return false;
        }
    }
    error = lineError(lines.size() - 1, "file is truncated (no end trailer)");
    return false;
}

}  // namespace engine
