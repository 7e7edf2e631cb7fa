// Game controllers through SDL's own mapping, with SDL's virtual joysticks standing in for the
// hardware: a pad plugged in while the game runs is heard, one pulled out lets go of what it
// held, and a pad SDL does not know is mapped by the file beside the profile, also when it was
// plugged in before the game started.

#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        pads.stop();
        if (held) SDL_JoystickClose(held);
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Plugs in a joystick: one SDL maps as a controller, or a plain one it does not know.
    static int plugIn(bool known) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = known ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = known ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = known ? SDL_CONTROLLER_BUTTON_MAX : 4;
        desc.vendor_id = known ? 0 : 0x1234;
        desc.product_id = known ? 0 : 0x5678;
        desc.name = known ? "Test controller" : "Test stick";
        return SDL_JoystickAttachVirtualEx(&desc);
    }
    // Presses a joystick button of the device, then collects what the pads made of it.
    std::deque<PlatformEvent> pressButton(int device, int button) {
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        if (!stick) stick = held = SDL_JoystickOpen(device);
        SDL_JoystickSetVirtualButton(stick, button, 1);
        SDL_JoystickUpdate();
        return pumped();
    }
    std::deque<PlatformEvent> pumped() {
        std::deque<PlatformEvent> out;
        pads.pump(out);
        return out;
    }
    static bool says(const std::deque<PlatformEvent>& events, PadButton button, bool down) {
        for (const PlatformEvent& e : events) {
            if (e.type == PlatformEventType::PadButton && e.code == static_cast<int>(button) &&
                e.down == down)
                return true;
        }
        return false;
    }
    SdlGamepads pads;
    SDL_Joystick* held = nullptr;
};

TEST_F(SdlGamepadsTest, APadPluggedInMidRunIsHeardAndOnePulledOutLetsGoOfWhatItHeld) {
    ASSERT_TRUE(pads.start(true, ""));
    EXPECT_TRUE(pumped().empty());
    const int device = plugIn(true);
    ASSERT_GE(device, 0) << SDL_GetError();
    pumped();  // the pad is opened as it arrives
    EXPECT_TRUE(says(pressButton(device, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButton::DpadRight, true));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    EXPECT_TRUE(says(pumped(), PadButton::DpadRight, false)) << "the tank must not drive on by itself";
}

TEST_F(SdlGamepadsTest, AMappingFileMapsAPadSdlDoesNotKnowPluggedInBeforeTheStart) {
    const int device = plugIn(false);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_FALSE(SDL_IsGameController(device)) << "SDL maps this stick without the file";
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    const std::string file = (std::filesystem::temp_directory_path() / "flak-gamecontrollerdb.txt").string();
    // The file's format is SDL's (gamecontrollerdb.txt): the stick's button 2 is the pad's A.
    std::ofstream(file) << guid
                        << ",Test stick,a:b2,b:b0,back:b3,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform()
                        << ",\n";
    ASSERT_TRUE(pads.start(true, file));
    std::remove(file.c_str());
    pumped();
    EXPECT_TRUE(says(pressButton(device, 2), PadButton::A, true));
}

}  // namespace
