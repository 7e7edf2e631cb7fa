#include "shell/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "base/AppDescription.h"
#include "core/Director.h"
#include "core/ScreenShape.h"
#include "media/PicturePreloader.h"
#include "shell/Application.h"
#include "store/AssetArrival.h"
#include "store/AssetVariants.h"
#include "store/KeyValueStore.h"

namespace engine {

namespace {

// Past this wait the loop sleeps on a timer rather than asking for every animation frame.
constexpr int64_t kSleepAfterNanoseconds = 20 * 1000 * 1000;

Application* s_app = nullptr;
bool s_sleeping = false;
int s_savedWrites = 0;
bool s_firstFrameReported = false;
// The game is away (stopped, its music paused) while the tab is hidden or while a phone held
// upright shows the page's rotate notice over it; it comes back when neither holds.
bool s_hidden = false;
bool s_turnedUpright = false;
bool s_away = false;

void followAway() {
    const bool away = s_hidden || s_turnedUpright;
    if (!s_app || away == s_away) return;
    s_away = away;
    // The same path as sending the app away and back: a live battle returns under its pause menu.
    if (away)
        s_app->enterBackground();
    else
        s_app->enterForeground();
}

// The JavaScript below is not C++: clang-format would split its strict equality in two.
// clang-format off
// One IndexedDB copy at a time; a write during a copy queues one more, so the last one wins.
EM_JS(void, engine_web_save_profile, (const char* name), {
    if (!Module.engineProfileSave) {
        var prefix = UTF8ToString(name) + ": ";
        var busy = false;
        var again = false;
        Module.engineProfileSaveIdle = function() {
            return !busy && !again;
        };
        Module.engineProfileSave = function save() {
            // Only the tab holding the profile's lock writes (web/profile-lock.js).
            if (Module.engineProfileHeld === false) return;
            if (busy) {
                again = true;
                return;
            }
            busy = true;
            FS.syncfs(
                false, function(error) {
                    busy = false;
                    if (error) console.error(prefix + "the profile could not be kept in the browser: " + error);
                    if (again) {
                        again = false;
                        save();
                    }
                });
        };
    }
    Module.engineProfileSave();
});

// Whether the files of this choice of picture folders are in the file system; when not, the
// page downloads them (web/pre.js) and says so through engine_web_pictures_arrived.
EM_JS(int, engine_web_have_pictures, (const char* folders), {
    var choice = UTF8ToString(folders);
    if (!Module.engineHasPictures || Module.engineHasPictures(choice)) return 1;
    Module.engineFetchPictures(choice);
    return 0;
});

// Whether the files only a battle reads are in (web/pre.js fetches them after the first frame).
EM_JS(int, engine_web_late_files_in, (), {
    return !Module.engineLatePack || Module.engineLatePack.done ? 1 : 0;
});

// A still screen sleeps on a timer instead of the animation frames; any input, resize or change
// of visibility wakes it into animation frames at once (before SDL's own listeners see it).
EM_JS(void, engine_web_listen_for_wake, (), {
    ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "touchcancel",
     "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "orientationchange",
     "focus", "blur", "visibilitychange"].forEach(function(type) {
        window.addEventListener(type, function() { Module._engine_web_wake(); }, true);
    });
});

EM_JS(void, engine_web_notify, (const char* what, int status, const char* message), {
    var callback = Module["on" + UTF8ToString(what)];
    if (typeof callback === "function") callback(status, UTF8ToString(message));
});

// clang-format on

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!s_app) return EM_FALSE;
    s_hidden = event->hidden;
    followAway();
    if (event->hidden) {
        // A hidden tab may be closed without another word: keep what the player has now (a tab
        // that cannot save has nothing to copy, and its stale copy must not replace the saved one).
        KeyValueStore& store = KeyValueStore::instance();
        store.flush();
        if (store.savingOffReason().empty()) engine_web_save_profile(AppDescription::current().name.c_str());
    }
    return EM_FALSE;
}

}  // namespace

// The picture folders the game will choose at start-up for a canvas of this many pixels, in
// search order, joined by commas: the page fetches the files made for them before main() runs,
// so it asks the same rule (before static constructors have run: nothing here needs them).
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_web_picture_folders(int pixelWidth, int pixelHeight) {
    static std::string joined;
    joined.clear();
    const Size design(960.f, 640.f);  // the director's design size until the game sets its own
    for (const std::string& folder : AssetVariants::foldersForScreen(pixelWidth, pixelHeight, design)) {
        if (!joined.empty()) joined += ',';
        joined += folder;
    }
    return joined.c_str();
}

// The running scene as the script command dump writes it, for the browser test to look at the
// page's screen between script commands (or with no script at all).
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_web_scene_json() {
    static std::string json;
    json = s_app ? s_app->sceneTreeJson() : std::string();
    return json.c_str();
}

// The edges of the canvas a notch or rounded corners hide, in canvas pixels (the page reads CSS
// env(safe-area-inset-*) and multiplies by the pixel ratio). The screen is laid out again.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_set_safe_area(float left, float top, float right,
                                                              float bottom) {
    Director::Insets pixels;
    pixels.left = left;
    pixels.top = top;
    pixels.right = right;
    pixels.bottom = bottom;
    Director::getInstance()->setSafeAreaPixels(pixels);
}

// The page shows (1) or hides (0) its rotate notice: a phone held upright. The game waits under
// it as when the tab is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_rotate_notice(int shown) {
    s_turnedUpright = shown != 0;
    followAway();
}

// The pictures of a choice the game waited for are in the file system now.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_pictures_arrived() {
    ScreenShape::refit();
}

// Pictures still to be decoded and handed to the screen (for the browser test to wait on).
extern "C" EMSCRIPTEN_KEEPALIVE int engine_web_pictures_pending() {
    return static_cast<int>(PicturePreloader::instance().pending());
}

// An input or a change of the page while the loop sleeps: back to animation frames now (a
// pause and resume drops the pending timer, so the loop never runs twice a frame).
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_wake() {
    if (!s_sleeping) return;
    s_sleeping = false;
    emscripten_pause_main_loop();
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_resume_main_loop();
}

// The page lost the site's profile lock to another tab (web/profile-lock.js).
extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_profile_lost() {
    KeyValueStore::instance().loseLock();
    // Its notice goes on screen now, even over a still screen.
    if (s_app) s_app->interruptStill();
    engine_web_wake();
}

void WebPage::startLoop(Application& app) {
    // The page holds the pictures for the screen it was opened on: another shape or density
    // waits for its download.
    ScreenShape::setPictureGate([](const std::vector<std::string>& folders) {
        std::string joined;
        for (const std::string& folder : folders) joined += (joined.empty() ? "" : ",") + folder;
        return engine_web_have_pictures(joined.c_str()) != 0;
    });
    s_app = &app;
    s_savedWrites = KeyValueStore::instance().writeCount();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    saveProfileIfWritten();
    AssetArrival::setCheck([] { return engine_web_late_files_in() != 0; });
    engine_web_listen_for_wake();
    // 0 frames per second: called on every animation frame; the loop's clock keeps 60 steps a second.
    emscripten_set_main_loop_arg(&WebPage::frame, &app, 0, EM_FALSE);
}

void WebPage::scriptFinished(int status, const std::string& message) {
    saveProfileIfWritten();
    engine_web_notify("ScriptDone", status, message.c_str());
}

void WebPage::frame(void* arg) {
    Application& app = *static_cast<Application*>(arg);
    if (app.loopShouldEnd()) {
        end(app);
        return;
    }
    const int64_t nap = app.runLoopPass();
    // Nothing to step or draw for a while (a still screen, a hidden page): no animation frames,
    // and so no work for the browser, until the timer or an input.
    if (nap > kSleepAfterNanoseconds) {
        s_sleeping = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(nap / 1000000));
    } else if (s_sleeping) {
        s_sleeping = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
    saveProfileIfWritten();
    if (!s_firstFrameReported && Director::getInstance()->getTotalFrames() > 0) {
        s_firstFrameReported = true;
        engine_web_notify("FirstFrame", 0, "");
    }
}

void WebPage::end(Application& app) {
    emscripten_cancel_main_loop();
    // As a desktop session ends: a recording gets its end line, the profile is flushed.
    const int status = app.endSession(0);
    saveProfileIfWritten();
    s_app = nullptr;
    engine_web_notify("GameEnded", status, "");
}

void WebPage::replayFinished(int status) {
    engine_web_notify("ReplayDone", status, "");
}

void WebPage::saveProfileIfWritten() {
    const int writes = KeyValueStore::instance().writeCount();
    if (writes == s_savedWrites) return;
    s_savedWrites = writes;
    engine_web_save_profile(AppDescription::current().name.c_str());
}

}  // namespace engine
