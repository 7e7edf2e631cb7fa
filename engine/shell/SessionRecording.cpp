/*
 * Feeds a session to the recorder as it plays. open() writes the header from the launch options
 * and the start state, input() and stepped() add lines while the recorder is open and do nothing
 * otherwise, and finish() closes with the final digests, logging the recorder's error on failure.
 */
#include "shell/SessionRecording.h"

#include <algorithm>

#include "base/Log.h"
#include "script/ReplayFile.h"

namespace engine {

bool SessionRecording::open(const LaunchOptions& options, const Start& start, std::string& error) {
    ReplayFile header;
    header.build = start.build;
    header.seed = options.seed;
    header.windowWidth = start.windowWidth;
    header.windowHeight = start.windowHeight;
    header.levelCopy = options.levelCopy;
    header.levelPass = options.levelPass;
    header.monkey = options.monkeyActions > 0;
    header.profile = start.profile;
    return m_recorder.open(options.recordPath, header, error);
}

void SessionRecording::input(long long steps, const InputEvent& event) {
    if (m_recorder.isOpen()) m_recorder.event(steps, event);
}

void SessionRecording::stepped(long long steps, const std::function<std::string()>& sceneDigest) {
    if (m_recorder.isOpen() && steps % ReplayFile::kCheckInterval == 0)
        m_recorder.check(steps, sceneDigest());
}

long long SessionRecording::stepsBeforeCheck(long long steps, long long wanted) const {
    if (!m_recorder.isOpen()) return wanted;
    // On a multiple of the interval the whole interval is left, not 0. With an interval of 100,
    // step 250 lets at most 50 steps by.
    return std::min(wanted, ReplayFile::kCheckInterval - steps % ReplayFile::kCheckInterval);
}

bool SessionRecording::finish(long long steps, const std::string& sceneDigest,
                              const std::string& profileDigest) {
    if (m_recorder.finish(steps, sceneDigest, profileDigest)) return true;
    Log::warn("%s", m_recorder.error().c_str());
    return false;
}

}  // namespace engine
