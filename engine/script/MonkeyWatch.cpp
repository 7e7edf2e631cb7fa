/*
 * Judges a played session step by step and returns the first fault found as a sentence. begin
 * attaches the view and hooks a log listener, which stores matching lines in a mutex-guarded list
 * that belongs to the process, not to one watch. afterStep drains that list, then looks at the
 * step's time, the view's own rules and the progress mark, in that order. Without begin no log
 * fault is heard.
 */
#include "script/MonkeyWatch.h"

#include <time.h>

#include <cstdio>
#include <mutex>

#include "base/Log.h"

namespace engine {

namespace {

// Lines heard from the log (possibly on a loader thread) until the next check takes them.
std::mutex& heardMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

MonkeyWatch::~MonkeyWatch() {
    end();
}

bool MonkeyWatch::isPictureOrTextFault(const std::string& line) {
    static const char* const kSigns[] = {"image \"",   "no sprite frame", "sprite sheet",    "animation pack",
                                         "texture \"", "font \"",         "has no character"};
    for (const char* sign : kSigns)
        if (line.find(sign) != std::string::npos) return true;
    // A missing asset file of a picture (sounds have their own line and are heard, not seen).
    if (line.find(".png") != std::string::npos || line.find(".plist") != std::string::npos) return true;
    return false;
}

void MonkeyWatch::begin(MonkeyView& view) {
    view.attach();
    // A restarted session must not inherit the old count, so the next non-empty mark starts it
    // afresh.
    m_mark.clear();
    m_markStep = 0;
    if (m_listening) return;
    Log::setListener([](const std::string& line) {
        if (!isPictureOrTextFault(line)) return;
        std::lock_guard<std::mutex> lock(heardMutex());
        // Lines past the sixteenth are dropped until the next drain, so a fault logged over and
        // over cannot grow the list.
        if (heard().size() < 16) heard().push_back(line);
    });
    m_listening = true;
}

void MonkeyWatch::end() {
    if (!m_listening) return;
    Log::setListener(nullptr);
    m_listening = false;
    // Discards lines not yet taken, after the listener is gone, so a later begin does not report
    // them as its own.
    takeHeard();
}

std::vector<std::string> MonkeyWatch::takeHeard() {
    std::lock_guard<std::mutex> lock(heardMutex());
    std::vector<std::string> lines;
    lines.swap(heard());
    return lines;
}

double MonkeyWatch::threadSeconds() {
    // Counts only the calling thread's processor time, so time spent sleeping is left out and both
    // readings must come from the same thread.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string MonkeyWatch::longestStep() const {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f ms", m_longest * 1000.0);
    return text + (" on " + m_longestOn);
}

std::string MonkeyWatch::afterStep(MonkeyView& view, long long step, double seconds) {
    if (seconds > m_longest) {
        m_longest = seconds;
        m_longestOn = view.screenName();
    }
    std::string fault;
    const std::vector<std::string> lines = takeHeard();
    if (!lines.empty()) {
        fault = "the player sees a fault the log told of: " + lines.front();
    } else if (m_stepLimit > 0 && seconds > m_stepLimit) {
        char text[96];
        std::snprintf(text, sizeof text, "the step took %.2f s (at most %.2f s allowed)", seconds,
                      m_stepLimit);
        fault = text;
    } else {
        fault = view.check();
    }
    if (fault.empty()) {
        const std::string mark = view.progressMark();
        // With a mark last changed at step 100, step 9099 still passes and step 9100 is the first
        // called stuck.
        if (mark != m_mark) {
            m_mark = mark;
            m_markStep = step;
        } else if (step - m_markStep >= kStuckSteps) {
            fault = "stuck: nothing moved on for " + std::to_string(step - m_markStep) +
                    " steps of the monkey's play";
        }
    }
    if (fault.empty()) return "";
    return "step " + std::to_string(step) + " on " + view.screenName() + ": " + fault;
}

}  // namespace engine
