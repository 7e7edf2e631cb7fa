#pragma once
// The page around the game in the browser build (compiled only for Emscripten). The browser
// owns the main loop, so the game runs one loop pass per animation frame (a still screen sleeps
// on a timer instead and asks for none until an input or its next step); a hidden page is the
// application's background and a shown one its foreground, handled the moment the page
// changes (a hidden page gets no animation frames, so waiting for one would keep the music
// playing); every profile write is copied to the page's IndexedDB (the profile folder is an
// IDBFS mount), so progress survives a reload or a closed tab. The battle's loading screen
// waits for the files the page fetches after the first frame (AssetArrival). The page is told
// about the first frame drawn, a script's end and the game's end through optional Module
// callbacks. The page tells the game its safe area (a notch, rounded corners) and when its
// rotate notice covers the game (a phone held upright): the game then waits as in the
// background. Pictures for another shape or density than the page was opened in are downloaded
// when the window turns to it; the old ones stay in use until they are in (ScreenShape's
// picture gate).

#include <string>

namespace engine {

class Application;

class WebPage {
public:
    // Hands the loop to the browser and returns at once; the application must outlive the page.
    static void startLoop(Application& app);
    // Reports an --script run's exit status and message (empty when it passed) to the page.
    static void scriptFinished(int status, const std::string& message);
    // Reports a --replay run's exit status (0: it ended as recorded) to the page.
    static void replayFinished(int status);

private:
    static void frame(void* app);
    static void end(Application& app);
    // Copies the profile folder to IndexedDB when the store wrote since the last copy.
    static void saveProfileIfWritten();
};

}  // namespace engine
