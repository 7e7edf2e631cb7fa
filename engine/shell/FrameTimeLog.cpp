/*
 * Collects one CSV row per frame in a string and hands it to the file in blocks of about 64 KiB.
 * open() starts the string with the header, both record methods go through writeRow(), and close()
 * writes the remainder. m_file doubles as the switch: while it is null, recording does nothing.
 */
#include "shell/FrameTimeLog.h"

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "core/Scene.h"
#include "core/TransitionFade.h"

namespace engine {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}  // namespace

FrameTimeLog::~FrameTimeLog() {
    close();
}

bool FrameTimeLog::open(const std::string& path, std::string& error) {
    close();
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        error = "cannot write frame times to " + path + ": " + std::strerror(errno);
        return false;
    }
    m_path = path;
    m_failed = false;
    m_buffer = std::string(kHeader) + "\n";
    return true;
}

// A fade calls this again on its incoming scene, so a plain Scene whose first child is a MenuLayer
// reads TransitionFade(MenuLayer) while it fades in. A null scene gives an empty name.
std::string FrameTimeLog::screenName(const Scene* scene) {
    if (!scene) return "";
    if (const auto* fade = dynamic_cast<const TransitionFade*>(scene))
        return std::string("TransitionFade(") + screenName(fade->getInScene()) + ")";
    const std::string own = scene->className();
    if (own == "Scene" && !scene->getChildren().empty()) return scene->getChildren().front()->className();
    return own;
}

void FrameTimeLog::record(uint64_t frame, const Scene* scene, double stepMicros, double drawMicros,
                          uint64_t decoded) {
    writeRow(frame, scene, stepMicros, drawMicros, decoded, false);
}

void FrameTimeLog::recordStill(uint64_t frame, const Scene* scene) {
    writeRow(frame, scene, 0.0, 0.0, 0, true);
}

void FrameTimeLog::writeRow(uint64_t frame, const Scene* scene, double stepMicros, double drawMicros,
                            uint64_t decoded, bool still) {
    if (!m_file) return;
    char numbers[96];
    m_buffer += std::to_string(frame);
    m_buffer += ',';
    // Class names are identifiers; nothing in them needs CSV quoting.
    m_buffer += screenName(scene);
    std::snprintf(numbers, sizeof numbers, ",%.1f,%.1f,%llu,%d\n", stepMicros, drawMicros,
                  static_cast<unsigned long long>(decoded), still ? 1 : 0);
    m_buffer += numbers;
    if (m_buffer.size() >= kBlockBytes) flushBuffer();
}

void FrameTimeLog::flushBuffer() {
    if (!m_file || m_buffer.empty()) return;
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size() && !m_failed) {
        m_failed = true;
        Log::warn("writing frame times to %s failed", m_path.c_str());
    }
    // Cleared after a failed write too: those rows are lost, but the buffer cannot keep growing.
    m_buffer.clear();
}

void FrameTimeLog::close() {
    if (!m_file) return;
    flushBuffer();
    // stdio buffers as well, so a full disk may show itself only here.
    if (std::fclose(m_file) != 0 && !m_failed) Log::warn("writing frame times to %s failed", m_path.c_str());
    m_file = nullptr;
}

}  // namespace engine
