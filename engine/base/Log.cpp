/*
 * Turns printf-style calls into whole lines on stderr. The public functions gather their arguments
 * and pass them to say, which builds the line first and takes the mutex only to write it. The same
 * mutex guards the listener and the keys warnOnce has seen.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "base/AppDescription.h"

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string formatLine(const char* fmt, va_list args) {
    // The measuring pass uses up a va_list, so it runs on a copy and args stays fresh for the real
    // write.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line = AppDescription::current().name + ": ";
    if (length > 0) {
        const size_t start = line.size();
        line.resize(start + static_cast<size_t>(length));
        // The extra 1 is for the NUL: "abc" writes 4 bytes, the last over the string's own
        // terminator.
        std::vsnprintf(&line[start], static_cast<size_t>(length) + 1, fmt, args);
    }
    line += '\n';
    return line;
}

Log::Listener& listener() {
    static Log::Listener current;
    return current;
}

// Called with the mutex held.
void writeLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (listener()) listener()(line.substr(6, line.size() - 7));
}

// Formats outside the lock, writes inside it, so lines from several threads never mix.
void say(const char* fmt, va_list args) {
    const std::string line = formatLine(fmt, args);
    std::lock_guard<std::mutex> lock(logMutex());
    writeLine(line);
}

}  // namespace

void Log::warn(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    say(fmt, args);
    va_end(args);
}

void Log::error(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    say(fmt, args);
    va_end(args);
}

void Log::setListener(Listener l) {
    std::lock_guard<std::mutex> lock(logMutex());
    listener() = std::move(l);
}

bool Log::warnOnce(const std::string& key, const char* fmt, ...) {
    static std::unordered_set<std::string> said;
    {
        // The lock must end with this block: say takes the same non-recursive mutex and would
        // deadlock.
        std::lock_guard<std::mutex> lock(logMutex());
        if (said.size() >= kMaxKeys || !said.insert(key).second) return false;
    }
    va_list args;
    va_start(args, fmt);
    say(fmt, args);
    va_end(args);
    return true;
}

}  // namespace engine
