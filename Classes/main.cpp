// The flak executable: the engine's application loop running the game.

#include "app/AppDelegate.h"

int main(int argc, char** argv) {
    AppDelegate app;
    return app.run(argc, argv);
}
