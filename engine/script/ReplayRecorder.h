#pragma once
// Writes a ReplayFile as the session goes: the header when recording starts, then each input
// and each check as it happens, flushed line by line, so a session that crashes still leaves
// everything that led up to the crash. finish() writes the end line and closes the file.
// A write that fails is remembered; ok() and error() say so at the end.

#include <cstdio>
#include <string>

#include "core/InputEvent.h"
#include "script/ReplayFile.h"

namespace engine {

class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Creates (or truncates) path and writes the header. False with a reason when it cannot.
    bool open(const std::string& path, const ReplayFile& header, std::string& error);
    bool isOpen() const { return m_file != nullptr; }

    void event(long long frame, const InputEvent& event);
    void check(long long frame, const std::string& sceneDigest);
    // Writes the end line and closes; returns ok().
    bool finish(long long frame, const std::string& sceneDigest, const std::string& profileDigest);
    // Closes without an end line (the session was abandoned).
    void close();

    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    void write(const std::string& line);

    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_ok = true;
    std::string m_error;
};

}  // namespace engine
