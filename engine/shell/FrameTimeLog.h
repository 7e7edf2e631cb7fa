#pragma once
// The --frame-times log: a CSV file with a header and one row per frame: the frame number, the
// running screen, the step and draw times in microseconds and the pictures decoded during the
// frame, and whether it was a still step (one the loop counted without running or drawing it,
// since nothing on the screen could change). It is the tool for finding hitches. Rows are buffered and
// written in blocks, so keeping the log costs a frame nothing measurable; a write that fails is reported once
// on stderr.

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class Scene;

class FrameTimeLog {
public:
    static constexpr const char* kHeader = "frame,scene,step_us,draw_us,decoded,still";

    FrameTimeLog() = default;
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    // Creates (or truncates) the file and writes the header; false with `error` set otherwise.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    void record(uint64_t frame, const Scene* scene, double stepMicros, double drawMicros, uint64_t decoded);
    // A step of a still screen, counted but neither run nor drawn: 0 us, still = 1.
    void recordStill(uint64_t frame, const Scene* scene);
    // Writes what is buffered and closes the file; safe to call twice.
    void close();

    // The screen a scene shows: the class of its full-screen layer for a plain scene holding
    // one, "TransitionFade(<incoming screen>)" during a fade, else the scene's own class.
    static std::string screenName(const Scene* scene);

private:
    void writeRow(uint64_t frame, const Scene* scene, double stepMicros, double drawMicros, uint64_t decoded,
                  bool still);
    void flushBuffer();

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_buffer;
    bool m_failed = false;
};

}  // namespace engine
