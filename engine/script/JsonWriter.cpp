/*
 * Builds one indented JSON text in m_out, piece by piece as the calls come. Keys, plain values and
 * opening brackets pass through beforeValue(), which decides from m_afterKey and the flag of the
 * innermost open container whether a comma and a new line are due. m_hasItems is a stack with one
 * flag per open container, so its size is also the indent depth. The caller keeps the grammar:
 * key() before a value inside an object, and an end call that matches the innermost begin call.
 * The field calls are key() followed by the matching value call.
 */
#include "script/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/ShortestDecimal.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 if it is not valid.
size_t utf8SequenceLength(const std::string& s, size_t i) {
    // The lead byte gives the length and the first bits of the code point. 0xC0, 0xC1 and anything
    // above 0xF4 return 0 at once, since they could only start an overlong form or a value above
    // 0x10FFFF.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    uint32_t min = 0;
    uint32_t codePoint = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        codePoint = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        codePoint = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        codePoint = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is invalid; testing it here keeps the loop below
    // from reading past the end.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (cc & 0x3F);
    }
    // The lead byte alone does not rule out these cases: E0 80 80 decodes to 0, below the 0x800
    // minimum for three bytes; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

void JsonWriter::appendString(std::string& out, const std::string& text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Steps over one byte only, so that a good character after a broken sequence
                // survives: E2 82 41 becomes two replacement characters and then "A".
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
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
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::appendNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    if (number == 0) number = 0;  // no "-0"
    // Whole numbers read as whole numbers, not 1e+06.
    if (std::fabs(number) < 1e15 && std::trunc(number) == number) {
        // Below 1e15 a whole double converts to long long without loss, so 1000000.0 is written as
        // 1000000.
        out += std::to_string(static_cast<long long>(number));
        return;
    }
    // Node values are floats; printing them as floats gives 0.1 rather than 0.10000000149011612.
    const float asFloat = static_cast<float>(number);
    const bool isFloat = static_cast<double>(asFloat) == number;
#ifdef __EMSCRIPTEN__
    // The browser toolchain's C++ library has no floating-point to_chars; this writes the same.
    out += isFloat ? ShortestDecimal::of(asFloat) : ShortestDecimal::of(number);
#else
    char buf[64];
    std::to_chars_result result;
    if (isFloat) {
        result = std::to_chars(buf, buf + sizeof buf, asFloat);
    } else {
        result = std::to_chars(buf, buf + sizeof buf, number);
    }
    // to_chars writes no terminating zero; the text ends at result.ptr.
    out.append(buf, result.ptr);
#endif
}

// Indents by the number of containers open at this moment, so the stack must be updated before the
// call when the depth changes.
void JsonWriter::newline() {
    m_out += '\n';
    m_out.append(m_hasItems.size() * 2, ' ');
}

// Three cases: right after a key the value stays on the key's line; at the top level nothing is
// written; otherwise a comma follows an earlier item and a new line starts. key() comes through
// here too, so in an object the comma is written before the name and not again before its value.
void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasItems.empty()) return;
    if (m_hasItems.back()) m_out += ',';
    m_hasItems.back() = true;
    newline();
}

void JsonWriter::key(const char* name) {
    beforeValue();
    appendString(m_out, name ? name : "");
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::beginObject() {
    // Runs before the push, so the comma and the flag belong to the parent container and not to
    // the new one.
    beforeValue();
    m_out += '{';
    m_hasItems.push_back(false);
}

// Pops first, so the bracket lines up with the line that opened it. An empty container closes on
// the same line, as {} or []. A close with nothing open is ignored, and closing the outermost
// container ends the text with a line break.
void JsonWriter::close(char bracket) {
    if (m_hasItems.empty()) return;
    bool hadItems = m_hasItems.back();
    m_hasItems.pop_back();
    if (hadItems) newline();
    m_out += bracket;
    if (m_hasItems.empty()) m_out += '\n';
}

void JsonWriter::endObject() {
    close('}');
}

void JsonWriter::beginArray() {
    beforeValue();
    m_out += '[';
    m_hasItems.push_back(false);
}

void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::value(const std::string& text) {
    beforeValue();
    appendString(m_out, text);
}

void JsonWriter::value(double number) {
    beforeValue();
    appendNumber(m_out, number);
}

void JsonWriter::value(int number) {
    beforeValue();
    m_out += std::to_string(number);
}

// Written from the integer itself, so values beyond 2^53, which a double cannot hold exactly, keep
// their digits.
void JsonWriter::value(long long number) {
    beforeValue();
    m_out += std::to_string(number);
}

void JsonWriter::valueBool(bool flag) {
    beforeValue();
    m_out += flag ? "true" : "false";
}

void JsonWriter::valueNull() {
    beforeValue();
    m_out += "null";
}

void JsonWriter::field(const char* name, const std::string& text) {
    key(name);
    value(text);
}

void JsonWriter::field(const char* name, double number) {
    key(name);
    value(number);
}

void JsonWriter::field(const char* name, int number) {
    key(name);
    value(number);
}

void JsonWriter::fieldBool(const char* name, bool flag) {
    key(name);
    valueBool(flag);
}

}  // namespace engine
