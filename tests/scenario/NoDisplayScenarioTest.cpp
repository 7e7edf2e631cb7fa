// Started for a window on a machine with no display: one line saying so and how to run
// headless, status 1, and no window-less game running on in silence.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScenarioSupport.h"

namespace {

class NoDisplayScenario : public scenario::ScenarioFixture {
protected:
    NoDisplayScenario() : ScenarioFixture("nodisplay") {}
};

TEST_F(NoDisplayScenario, AWindowedStartWithoutADisplaySaysSoAndExitsWithOne) {
    struct stat st {};
    if (::stat("/dev/dri", &st) == 0) GTEST_SKIP() << "a console display may really open here";
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR '") +
        FLAK_BINARY_DIR + "/flak' --frames 30 --data-dir '" + path("profile") + "' > '" + path("out.txt") +
        "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << output();
    const std::string out = output();
    EXPECT_EQ(scenario::countOf(out, "\n"), 1) << out;
    EXPECT_EQ(out.rfind("flak: no display to open a window on (", 0), 0u) << out;
    EXPECT_TRUE(scenario::has(out, "--headless")) << out;
}

}  // namespace
