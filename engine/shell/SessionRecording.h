#pragma once
// --record FILE: the session written down as it plays (ReplayFile's format, through
// ReplayRecorder). The header names the build, the seed, the window, --level, whether the monkey
// plays and the profile as it was at the start; then every input with the number of steps run
// before it, and the scene's digest after every ReplayFile::kCheckInterval steps, still steps
// counted like any other (so a replay that steps them all checks at the same steps); at the end
// the digests of the final scene and profile. Each line is flushed as it is written, so a crash
// leaves what led up to it; a write that fails is said when the recording finishes.

#include <functional>
#include <string>

#include "core/InputEvent.h"
#include "script/ReplayRecorder.h"
#include "shell/LaunchOptions.h"

namespace engine {

class SessionRecording {
public:
    // What the header holds besides the launch options.
    struct Start {
        std::string build;  // Application::buildIdentity()
        int windowWidth = 0;
        int windowHeight = 0;
        std::string profile;  // the profile file's text at the start
    };

    // Opens options.recordPath and writes the header. False with a reason when it cannot.
    bool open(const LaunchOptions& options, const Start& start, std::string& error);
    bool isOpen() const { return m_recorder.isOpen(); }

    // An input delivered after `steps` steps.
    void input(long long steps, const InputEvent& event);
    // `steps` steps have run: the scene's digest is written when a check falls due there
    // (sceneDigest is asked only then).
    void stepped(long long steps, const std::function<std::string()>& sceneDigest);
    // How many of `wanted` still steps, counted from `steps`, may go by before the next check
    // falls due (all of them when not recording).
    long long stepsBeforeCheck(long long steps, long long wanted) const;
    // Writes the end line after `steps` steps; false (with the reason said) when the recording
    // could not be written whole.
    bool finish(long long steps, const std::string& sceneDigest, const std::string& profileDigest);

private:
    ReplayRecorder m_recorder;
};

}  // namespace engine
