/*
 * Checks what the log writes by capturing stderr and comparing it whole, prefix and line end
 * included. Plain warnings and errors are written on each call, while warnOnce remembers its keys
 * and reports by its return value whether it spoke. Used keys stay used from one capture to the
 * next, so a new test here needs keys of its own. The last test calls warnOnce from several
 * threads and looks for missing, doubled or mixed lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"

using engine::Log;

namespace {

// Takes a plain function pointer, so only lambdas that capture nothing fit; longText below is
// static for that reason.
std::string said(void (*speak)()) {
    testing::internal::CaptureStderr();
    speak();
    return testing::internal::GetCapturedStderr();
}

TEST(Log, EveryMessageIsOnePrefixedLine) {
    EXPECT_EQ(said([] { Log::warn("image \"%s\" %s", "ui/a.png", "is broken"); }),
              "flak: image \"ui/a.png\" is broken\n");
    EXPECT_EQ(said([] { Log::error("%s (%s --help lists the options)", "no such option", "flak"); }),
              "flak: no such option (flak --help lists the options)\n");
    // A message longer than any fixed buffer arrives whole.
    static const std::string longText(5000, 'x');
    EXPECT_EQ(said([] { Log::warn("%s", longText.c_str()); }), "flak: " + longText + "\n");
}

TEST(Log, WarnOnceSpeaksOncePerKeyAndKeysDoNotSilenceEachOther) {
    const std::string err = said([] {
        // Three rounds with two keys give two lines, since only the first round speaks.
        for (int i = 0; i < 3; ++i) {
            Log::warnOnce("LogTest frame a", "no sprite frame named \"%s\"", "a");
            Log::warnOnce("LogTest frame b", "no sprite frame named \"%s\"", "b");
        }
        // Same text, other key: said, since the key names the fault, not the words.
        Log::warnOnce("LogTest asset a", "no sprite frame named \"%s\"", "a");
        Log::warn("plain warnings are never held back");
        Log::warn("plain warnings are never held back");
    });
    EXPECT_EQ(err,
              "flak: no sprite frame named \"a\"\n"
              "flak: no sprite frame named \"b\"\n"
              "flak: no sprite frame named \"a\"\n"
              "flak: plain warnings are never held back\n"
              "flak: plain warnings are never held back\n");
    testing::internal::CaptureStderr();
    // This key was used in the block above, so even a new text under it stays unsaid.
    EXPECT_FALSE(Log::warnOnce("LogTest frame a", "again"));
    EXPECT_TRUE(Log::warnOnce("LogTest frame c", "new"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "flak: new\n");
}

// Loader threads report at once: each key is still said exactly once and no line is torn.
TEST(Log, WarnOnceFromManyThreadsSaysEachKeyOnceInWholeLines) {
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    // 160 calls compete for 20 keys, so each key is wanted by eight threads.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int k = 0; k < 20; ++k)
                Log::warnOnce("LogTest thread " + std::to_string(k), "thread key %02d", k);
        });
    for (std::thread& thread : threads) thread.join();
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    size_t start = 0;
    // Cuts the text at each newline. start ends one past the last newline, so it equals the size
    // only if the final line was closed.
    for (size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(err.substr(start, end - start));
    EXPECT_EQ(start, err.size()) << "a line without its end: " << err;
    // The threads may speak in any order. With two-digit numbers the sorted text is also in number
    // order, 03 before 10, as the expected list is built.
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected;
    for (int k = 0; k < 20; ++k)
        expected.push_back((k < 10 ? "flak: thread key 0" : "flak: thread key ") + std::to_string(k));
    EXPECT_EQ(lines, expected);
}

}  // namespace
