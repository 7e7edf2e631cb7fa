// The window backend's input on SDL's dummy video driver: mouse and fingers become touches
// exactly once, keys become the back key or a fullscreen toggle, window changes become
// background / foreground once per change.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlPlatform.h"

using namespace engine;

namespace {

class SdlPlatformEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformConfig config;
        config.pixelWidth = 320;
        config.pixelHeight = 200;
        if (!platform.init(config)) GTEST_SKIP() << "no video driver";
        drain();  // whatever the window's creation produced
    }
    std::vector<PlatformEvent> drain() {
        std::vector<PlatformEvent> out;
        PlatformEvent e;
        while (platform.pollEvent(e)) out.push_back(e);
        return out;
    }
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym, e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    SdlPlatform platform;
};

TEST_F(SdlPlatformEventsTest, MouseIsTouchZeroAndSyntheticTouchMiceAreDropped) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 15, 25);
    mouse(SDL_MOUSEBUTTONDOWN, 40, 40, SDL_TOUCH_MOUSEID);  // SDL's copy of a finger
    mouse(SDL_MOUSEBUTTONUP, 16, 26);
    mouse(SDL_MOUSEMOTION, 50, 50);  // no button down: not a touch
    const auto events = drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PlatformEventType::TouchBegan);
    EXPECT_EQ(events[0].touchId, 0);
    EXPECT_FLOAT_EQ(events[0].x, 10.f);
    EXPECT_FLOAT_EQ(events[0].y, 20.f) << "pixels, y down: the director flips";
    EXPECT_EQ(events[1].type, PlatformEventType::TouchMoved);
    EXPECT_EQ(events[2].type, PlatformEventType::TouchEnded);
}

TEST_F(SdlPlatformEventsTest, ALostReleaseDoesNotStickTheMouse) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // the release happens in another window
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouse(SDL_MOUSEMOTION, 30, 30);  // no button: not a drag
    mouse(SDL_MOUSEBUTTONDOWN, 40, 40);
    std::vector<PlatformEventType> touches;
    for (const auto& e : drain())
        if (e.type != PlatformEventType::Background && e.type != PlatformEventType::Foreground)
            touches.push_back(e.type);
    EXPECT_EQ(touches,
              (std::vector<PlatformEventType>{PlatformEventType::TouchBegan, PlatformEventType::TouchBegan}));
}

TEST_F(SdlPlatformEventsTest, FingersAreTouchesWithTheirOwnIds) {
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 1002, 0.25f, 0.75f);
    finger(SDL_FINGERMOTION, 1001, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 1002, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 1001, 0.6f, 0.5f);
    finger(SDL_FINGERMOTION, 1001, 0.7f, 0.5f);                // already up: dropped
    finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // SDL's copy of the mouse
    const auto events = drain();
    ASSERT_EQ(events.size(), 5u);
    const int first = events[0].touchId, second = events[1].touchId;
    EXPECT_NE(first, 0) << "0 is the mouse";
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(events[0].x, 160.f);
    EXPECT_FLOAT_EQ(events[1].y, 150.f);
    EXPECT_EQ(events[2].touchId, first);
    EXPECT_EQ(events[3].type, PlatformEventType::TouchEnded);
    EXPECT_EQ(events[3].touchId, second);
    EXPECT_EQ(events[4].touchId, first);
}

TEST_F(SdlPlatformEventsTest, KeysAndWindowChanges) {
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_F11);  // handled inside: toggles fullscreen twice, nothing reaches the game
    key(SDLK_F11);
    key(SDLK_a);
    key(SDLK_F1);  // no key of the game: nothing
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);  // already in the background
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    std::vector<PlatformEventType> types;
    std::vector<int> keys;
    for (const auto& e : drain()) {
        if (e.type != PlatformEventType::Resize) types.push_back(e.type);
        if (e.type == PlatformEventType::Key && e.down) keys.push_back(e.code);
    }
    // Escape is a key of the game's (it means back there); the phone's back key stays Back.
    const std::vector<PlatformEventType> want = {PlatformEventType::Key, PlatformEventType::Back,
                                                 PlatformEventType::Key, PlatformEventType::Background,
                                                 PlatformEventType::Foreground};
    EXPECT_EQ(types, want);
    EXPECT_EQ(keys,
              (std::vector<int>{static_cast<int>(engine::Key::Escape), static_cast<int>(engine::Key::A)}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto last = drain();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().type, PlatformEventType::Quit);
}

}  // namespace
