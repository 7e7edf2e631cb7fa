// Entry point of every test program: tests run headless (no display, no sound card) and read
// the generated asset tree, unless the caller's environment already says otherwise. The engine
// runs under the game's name, so the log lines, file headers and folders the tests read are the
// game's.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameDescription.h"

int main(int argc, char** argv) {
    engine::AppDescription::install(gameDescription());
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("FLAK_ASSETS_DIR", FLAK_ASSETS_OUT, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
