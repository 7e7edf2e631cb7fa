// What a crash under the monkey says before the process dies.

#include <gtest/gtest.h>

#include <csignal>

#include "shell/CrashNote.h"

namespace {

// A crash under the monkey names the step and the screen it died on, and how to see it again.
TEST(CrashNoteDeathTest, ACrashSaysItsStepItsScreenTheSeedAndTheReplay) {
    EXPECT_DEATH(
        {
            engine::CrashNote::arm("seed 5, window 960x640; the replay is r.rep (flak --replay r.rep)");
            engine::CrashNote::notePlace(41, "GameMainScene");
            engine::CrashNote::notePlace(42, "GameShopLayer under the exit prompt");
            std::raise(SIGSEGV);
        },
        "monkey: (crashed \\(SIGSEGV\\)|stopped by a sanitizer report) at step 42 on GameShopLayer under the "
        "exit "
        "prompt; seed 5, window 960x640; the replay is r.rep \\(flak --replay r.rep\\)");
}

}  // namespace
