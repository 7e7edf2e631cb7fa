#pragma once
// A recorded session: everything that decides it and the digests it ended with. Text, one
// item a line, so a player can attach it to a bug report and a developer can read it (NAME is
// the program's, as AppDescription says):
//
//   NAME-replay 1
//   build format 1 tables 3f0c... art 91aa...   the recording build (see Application)
//   seed 1234                                    the random generator's seed
//   window 960 640                               the window in pixels at the start
//   level 0 0                                    --level C P, or 0 0 for the start screen
//   monkey                                       (optional) played by --monkey: the replay
//                                                checks the monkey's rules as it plays
//   profile 2                                    the profile file at the start: N lines follow
//   NAME-profile 1
//   end 0
//   events
//   0 press 1 480 320                            FRAME KIND ...: an input delivered after FRAME
//   0 move 1 512.5 401.25                        steps (touch id, then x y in design points)
//   35 release 1 512.5 401.25
//   120 back | background | foreground | quit | cancel ID X Y | seed N | resize W H
//   130 key Left down | pad a up | axis leftx -32768 | wheel X Y NOTCHES   keys and pads by name
//   600 check 5d1e...                            the scene's digest after FRAME steps
//   end 5321 scene 8c2b... profile 0d4e...       the last step and the final digests
//
// A file without its end line is a session that did not finish (crashed or killed): it plays
// back but verifies nothing beyond its checks. Frames never go down; the end comes last; no
// frame lies more than kCheckInterval steps after the check before it (or the start), so a file
// plays for no longer than its own lines can account for.

#include <string>
#include <vector>

#include "core/InputEvent.h"

namespace engine {

struct ReplayFile {
    static constexpr int kFormatVersion = 1;
    // Steps between scene checks: a replay that drifts is caught within ten seconds of play.
    static constexpr long long kCheckInterval = 600;
    // The first word of a recording: "NAME-replay".
    static std::string kind();

    struct TimedEvent {
        long long frame = 0;
        InputEvent event;
    };
    struct Check {
        long long frame = 0;
        std::string scene;
    };

    std::string build;
    uint32_t seed = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int levelCopy = 0;
    int levelPass = 0;
    bool monkey = false;
    std::string profile;  // the profile file's text, lines ending in '\n'
    std::vector<TimedEvent> events;
    std::vector<Check> checks;
    bool finished = false;
    long long endFrame = 0;
    std::string sceneDigest;
    std::string profileDigest;

    // Everything up to and including the "events" line.
    std::string headerText() const;
    static std::string eventLine(long long frame, const InputEvent& event);
    static std::string checkLine(long long frame, const std::string& sceneDigest);
    static std::string endLine(long long frame, const std::string& sceneDigest,
                               const std::string& profileDigest);

    // Replaces out; false with "line N: ..." when the text is not a replay of this format.
    static bool parse(const std::string& text, ReplayFile& out, std::string& error);
    // Reads and parses a file of at most 64 MB; false with a one-line reason.
    static bool load(const std::string& path, ReplayFile& out, std::string& error);
};

}  // namespace engine
