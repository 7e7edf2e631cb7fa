// The flak executable: the engine's application loop running the game.

#include "app/AppDelegate.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In a page run() returns while the browser goes on calling the loop: the game must outlive main().
    static AppDelegate app;
#else
    AppDelegate app;
#endif
    return app.run(argc, argv);
}
