/*
 * Pins the exact text that JsonWriter produces, down to indentation and line ends. One test drives
 * a whole document through matching begin and end calls, where key announces a nested value and
 * field writes name and value together. The others go through two small helpers that append a
 * single string or number to an empty text, so no document is needed around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "script/JsonWriter.h"

using engine::JsonWriter;

namespace {

std::string quoted(const std::string& raw) {
    std::string out;
    JsonWriter::appendString(out, raw);
    return out;
}

std::string number(double value) {
    std::string out;
    JsonWriter::appendNumber(out, value);
    return out;
}

// An empty array closes on its own line, and the final newline comes after the outermost brace.
TEST(JsonWriterTest, NestedObjectsAndArraysWithCommasInTheRightPlaces) {
    JsonWriter w;
    w.beginObject();
    w.field("class", "Scene");
    w.field("frame", 12);
    w.fieldBool("visible", true);
    w.key("children");
    w.beginArray();
    w.beginObject();
    w.field("x", 0.5);
    w.key("children");
    w.beginArray();
    w.endArray();
    w.endObject();
    w.valueNull();
    w.endArray();
    w.endObject();
    EXPECT_EQ(w.text(),
              "{\n"
              "  \"class\": \"Scene\",\n"
              "  \"frame\": 12,\n"
              "  \"visible\": true,\n"
              "  \"children\": [\n"
              "    {\n"
              "      \"x\": 0.5,\n"
              "      \"children\": []\n"
              "    },\n"
              "    null\n"
              "  ]\n"
              "}\n");
}

// Each byte that cannot be decoded becomes its own U+FFFD (EF BF BD), so the cut-off pair E5 BC
// gives two of them.
TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8) {
    EXPECT_EQ(quoted("开始游戏"), "\"开始游戏\"");
    EXPECT_EQ(quoted("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(quoted("\n\r\t\b\f"), "\"\\n\\r\\t\\b\\f\"");
    // The explicit length of 4 keeps the NUL byte in the string.
    EXPECT_EQ(quoted(std::string("\x01\x1f\x7f\0", 4)), "\"\\u0001\\u001f\\u007f\\u0000\"");
    // Stray continuation byte, truncated sequence, overlong form, UTF-16 surrogate.
    EXPECT_EQ(quoted("a\x80z"), "\"a\xEF\xBF\xBDz\"");
    EXPECT_EQ(quoted("\xE5\xBC"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(quoted("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(quoted("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(quoted("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\"");
}

// 16777217 is 2^24 + 1, which a float cannot hold, so whole numbers must not pass through float. A
// widened 0.1f is really 0.10000000149, yet must print as 0.1.
TEST(JsonWriterTest, NumbersAreShortAndNonFiniteIsNull) {
    EXPECT_EQ(number(480), "480");
    EXPECT_EQ(number(16777217.0), "16777217");
    EXPECT_EQ(number(-1e6), "-1000000");
    EXPECT_EQ(number(1e300), "1e+300");
    EXPECT_EQ(number(static_cast<float>(0.1)), "0.1");
    EXPECT_EQ(number(1137.7778f), "1137.7778");
    EXPECT_EQ(number(0.1), "0.1");
    EXPECT_EQ(number(-0.0), "0");
    EXPECT_EQ(number(std::nan("")), "null");
    EXPECT_EQ(number(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(number(-std::numeric_limits<float>::infinity()), "null");
}

}  // namespace
