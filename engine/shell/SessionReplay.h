#pragma once
// --replay FILE: a recorded session (SessionRecording) played back and checked. The session is
// rebuilt from the file alone: its seed, window, --level and starting profile, the profile in a
// private directory removed afterwards, so the player's own profile is never touched. It plays
// headless as fast as it goes, each input after the steps it was recorded after, and is checked
// at every recorded check and at the end, stopping at the first difference with one line on
// stderr. A monkey's recording is refereed again by the game's rules.
//
// Exit status: 0 when it ends as recorded; Application::kReplayDiverged when it does not (the
// scene differs at a check or at the end, the final profile differs, the game ends or leaves
// for the background before the recording does); kReplayOtherBuild when it was recorded by a
// build with other content; kReplayUnfinished when the recording has no end (the session
// crashed or was killed) and played to its last input without a fault; kMonkeyFault when a
// monkey's rule breaks again; 2 for a file that cannot be read or a flag that would change the
// session (only --assets, --screenshot-on-exit and --frame-times go with it); 1 when the
// session cannot start.

#include "shell/LaunchOptions.h"

namespace engine {

class Application;

class SessionReplay {
public:
    explicit SessionReplay(Application& app) : m_app(app) {}
    // The whole playback of given.replayPath; returns run()'s exit status.
    int play(const LaunchOptions& given);

private:
    Application& m_app;
};

}  // namespace engine
