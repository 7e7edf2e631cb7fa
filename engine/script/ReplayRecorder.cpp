/*
 * Appends a session to a file piece by piece, with ReplayFile supplying the text. Call open first,
 * then event and check, then finish or close. The first failure is kept in m_ok and m_error, and
 * from then on write does nothing until the next open.
 */
#include "script/ReplayRecorder.h"

#include <cerrno>
#include <cstring>

namespace engine {

ReplayRecorder::~ReplayRecorder() {
    close();
}

bool ReplayRecorder::open(const std::string& path, const ReplayFile& header, std::string& error) {
    close();
    m_ok = true;
    m_error.clear();
    m_path = path;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    write(header.headerText());
    if (!m_ok) {
        error = m_error;
        close();
        return false;
    }
    return true;
}

void ReplayRecorder::event(long long frame, const InputEvent& event) {
    write(ReplayFile::eventLine(frame, event));
}

void ReplayRecorder::check(long long frame, const std::string& sceneDigest) {
    write(ReplayFile::checkLine(frame, sceneDigest));
}

bool ReplayRecorder::finish(long long frame, const std::string& sceneDigest,
                            const std::string& profileDigest) {
    write(ReplayFile::endLine(frame, sceneDigest, profileDigest));
    // Closing comes before m_ok is read because fclose can fail too.
    close();
    return m_ok;
}

void ReplayRecorder::close() {
    if (!m_file) return;
    // An earlier write error keeps its message. m_file is cleared even if fclose fails, as the
    // stream may not be used again.
    if (std::fclose(m_file) != 0 && m_ok) {
        m_ok = false;
        m_error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    }
    m_file = nullptr;
}

void ReplayRecorder::write(const std::string& line) {
    if (!m_file || !m_ok) return;
    // Flushed at once: the lines before a crash are the useful part of a bug report.
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fflush(m_file) != 0) {
        m_ok = false;
        m_error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    }
}

}  // namespace engine
