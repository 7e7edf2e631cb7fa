#pragma once
// The one log of the engine and the game: every message is one line "NAME: <text>" on stderr
// (NAME as AppDescription says),
// written in a single call so lines from loader threads never interleave. `warnOnce` says a
// message the first time its key is seen in the run, for faults that would repeat every frame.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    // Something went wrong and the program carries on (a missing file, a refused input).
    static void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // Something the run cannot carry on past (a window that does not open, a bad option).
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // Says the message and returns true the first time `key` is seen in this run; later calls with
    // the same key say nothing and return false. Callers put their topic in the key ("font",
    // "asset ui/a.png") so unrelated messages never silence each other. At most kMaxKeys keys
    // are remembered: past that every new key stays silent, so hostile input cannot grow memory.
    static bool warnOnce(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    static constexpr std::size_t kMaxKeys = 4096;

    // Also hands every line said (without "NAME: " and the newline) to listener, on the thread
    // that says it, with the log's lock held: it must not log. Null removes it. The monkey uses
    // it to fail a session on a missing picture.
    using Listener = std::function<void(const std::string& text)>;
    static void setListener(Listener listener);
};

}  // namespace engine
