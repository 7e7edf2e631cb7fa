// What a windowed start lets SDL try: never a driver that shows nothing, no wayland probe that
// cannot connect, and no ALSA probe (with its page of library errors) when ALSA has no card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlDriverChoice.h"

using engine::SdlDriverChoice;

namespace {

const std::vector<std::string> kVideo = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
const std::vector<std::string> kAudio = {"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};

TEST(SdlDriverChoice, AWindowNeverFallsBackToADriverThatShowsNothing) {
    EXPECT_EQ(SdlDriverChoice::windowVideoDrivers(kVideo, true), "x11,wayland,KMSDRM");
    EXPECT_EQ(SdlDriverChoice::windowVideoDrivers(kVideo, false), "x11,KMSDRM");
    EXPECT_EQ(SdlDriverChoice::windowVideoDrivers({"offscreen", "dummy"}, true), "");
    for (const char* name : {"offscreen", "dummy", "evdev"})
        EXPECT_TRUE(SdlDriverChoice::isDisplayless(name));
    EXPECT_FALSE(SdlDriverChoice::isDisplayless("x11"));
}

TEST(SdlDriverChoice, AlsaIsLeftOutOnlyWhenItHasNoCardAndNoConfiguration) {
    struct Case {
        const char* procCards;
        bool config;
        bool canPlay;
    } cases[] = {
        {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n                      HDA Intel PCH at 0xf\n",
         false, true},
        {"--- no soundcards ---\n", false, false},
        {"", false, false},                       // no /proc/asound at all (a container)
        {"--- no soundcards ---\n", true, true},  // an asoundrc may route to a server
        {"12 [USB            ]: USB-Audio - Headset\n", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlDriverChoice::alsaCanPlay(c.procCards, c.config), c.canPlay) << c.procCards;
    // Sound servers stay; nothing that writes a file or pretends to play.
    EXPECT_EQ(SdlDriverChoice::audioDriversWithoutAlsa(kAudio), "pulseaudio,pipewire,dsp");
}

TEST(SdlDriverChoice, TheNoDisplayLineSaysHowToRunWithoutAWindow) {
    const std::string line = SdlDriverChoice::noDisplayMessage("x11 not available");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("--headless"), std::string::npos);
    EXPECT_EQ(line.rfind("no display to open a window on (", 0), 0u) << "the log adds the program's name";
}

}  // namespace
