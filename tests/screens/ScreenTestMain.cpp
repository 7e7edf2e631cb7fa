// Entry point of the screen tests. Unlike the other test programs they need a GPU renderer, so
// SDL's offscreen video driver (EGL, no display server) is chosen whatever the caller's
// environment says; the test command's dummy driver has no GPU renderer at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameDescription.h"

int main(int argc, char** argv) {
    // The engine runs under the game's name (its settings, log lines and files are the game's).
    engine::AppDescription::install(gameDescription());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("FLAK_ASSETS_DIR", FLAK_ASSETS_OUT, 0);
    // Loaded once for the whole run: SDL would otherwise unload the GL driver with each window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
