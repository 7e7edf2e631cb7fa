#pragma once
// What a crash under the monkey says before the process dies: one line on stderr naming the
// signal (or the sanitizer report), the step and the screen it happened on, the seed and the
// replay that shows it again. arm() installs the handlers (in a sanitizer build only the
// sanitizer's death callback, so its own report and handlers stay); the place is noted after
// every step. The handler writes with write(2) only and then lets the signal kill the process
// as it would have, so the exit status and any core dump are unchanged.

#include <string>

namespace engine {

class CrashNote {
public:
    // context: the rest of the line, e.g. "seed 5, window 960x640; the replay is F".
    static void arm(const std::string& context);
    static void disarm();
    // After each step: the step number and the screen's name (copied only when it changed).
    static void notePlace(long long step, const std::string& screen);
};

}  // namespace engine
