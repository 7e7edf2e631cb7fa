// The replay file: what is written reads back the same (floats exactly), and a file that is
// not a replay of this format is refused with its line number instead of half-played.

#include <gtest/gtest.h>

#include <string>

#include "script/ReplayFile.h"

using engine::InputEvent;
using engine::ReplayFile;

namespace {

// The header values that all tests here share. The seed is the largest that 32 bits hold, and the
// profile has three lines of its own, which the header has to carry without mixing them up with
// its own lines.
ReplayFile sample() {
    ReplayFile r;
    r.build = "format 1 tables 0123456789abcdef art fedcba9876543210";
    r.seed = 4294967295u;
    r.windowWidth = 1280;
    r.windowHeight = 720;
    r.levelCopy = 2;
    r.levelPass = 7;
    r.profile = "flak-profile 1\ns G_equipIds 1_2_3\nend 1\n";
    return r;
}

std::string sessionText() {
    std::string text = sample().headerText();
    text += ReplayFile::eventLine(0, InputEvent::touch(InputEvent::Kind::Press, 9, 480.f, 320.f));
    // Neither value has an exact binary form, so they come back equal only if enough digits are
    // written.
    text += ReplayFile::eventLine(3, InputEvent::touch(InputEvent::Kind::Move, 9, 0.1f, 1.0e-7f));
    text += ReplayFile::eventLine(3, InputEvent::touch(InputEvent::Kind::Cancel, -1, -12.75f, 640.f));
    // InputEvent::of sets the kind; what a seed or resize carries is filled in by hand.
    InputEvent seed = InputEvent::of(InputEvent::Kind::Seed);
    seed.seed = 77;
    text += ReplayFile::eventLine(10, seed);
    InputEvent resize = InputEvent::of(InputEvent::Kind::Resize);
    resize.width = 800;
    resize.height = 600;
    text += ReplayFile::eventLine(10, resize);
    text += ReplayFile::eventLine(11, InputEvent::of(InputEvent::Kind::Background));
    text += ReplayFile::eventLine(11, InputEvent::of(InputEvent::Kind::Foreground));
    // Resets the distance that a replay may run without a check: 600 is just within 600 steps of
    // the start, and the end at 700 is then only 100 steps on.
    text += ReplayFile::checkLine(600, "00000000000000ff");
    text += ReplayFile::eventLine(601, InputEvent::of(InputEvent::Kind::Back));
    text += ReplayFile::eventLine(602, InputEvent::key(engine::Key::Escape, true));
    text += ReplayFile::eventLine(603, InputEvent::padButton(engine::PadButton::DpadLeft, false));
    text += ReplayFile::eventLine(604, InputEvent::padAxis(engine::PadAxis::LeftX, engine::kPadAxisMin));
    text += ReplayFile::eventLine(605, InputEvent::wheel(200.5f, 100.f, -3));
    text += ReplayFile::endLine(700, "0123456789abcdef", "aaaaaaaaaaaaaaaa");
    return text;
}

// Events and checks come back in separate lists, so the check at frame 600 takes no index:
// events[6] is Foreground at frame 11 and events[7] is Back at 601.
TEST(ReplayFileTest, ASessionReadsBackAsItWasWritten) {
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(sessionText(), r, error)) << error;
    const ReplayFile s = sample();
    EXPECT_EQ(r.build, s.build);
    EXPECT_EQ(r.seed, s.seed);
    EXPECT_EQ(r.windowWidth, 1280);
    EXPECT_EQ(r.windowHeight, 720);
    EXPECT_EQ(r.levelCopy, 2);
    EXPECT_EQ(r.levelPass, 7);
    EXPECT_EQ(r.profile, s.profile);
    // Stops the test here if the count is off, because the lines below index the list directly.
    ASSERT_EQ(r.events.size(), 12u);
    EXPECT_EQ(r.events[0].frame, 0);
    EXPECT_EQ(r.events[0].event.touchId, 9);
    EXPECT_EQ(r.events[1].event.kind, InputEvent::Kind::Move);
    // Touch points come back bit for bit, or a replay would aim a hair off.
    EXPECT_EQ(r.events[1].event.x, 0.1f);
    EXPECT_EQ(r.events[1].event.y, 1.0e-7f);
    EXPECT_EQ(r.events[2].event.kind, InputEvent::Kind::Cancel);
    EXPECT_EQ(r.events[2].event.touchId, -1);
    EXPECT_EQ(r.events[2].event.x, -12.75f);
    EXPECT_EQ(r.events[3].event.seed, 77u);
    EXPECT_EQ(r.events[4].event.width, 800);
    EXPECT_EQ(r.events[4].event.height, 600);
    EXPECT_EQ(r.events[6].event.kind, InputEvent::Kind::Foreground);
    EXPECT_EQ(r.events[7].frame, 601);
    // Keys and pads by name, up or down; axes and wheels with their signed values.
    EXPECT_EQ(r.events[8].event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(r.events[8].event.code, static_cast<int>(engine::Key::Escape));
    EXPECT_TRUE(r.events[8].event.down);
    EXPECT_EQ(r.events[9].event.kind, InputEvent::Kind::PadButton);
    EXPECT_EQ(r.events[9].event.code, static_cast<int>(engine::PadButton::DpadLeft));
    EXPECT_FALSE(r.events[9].event.down);
    EXPECT_EQ(r.events[10].event.kind, InputEvent::Kind::PadAxis);
    // The lowest axis value, written above as kPadAxisMin.
    EXPECT_EQ(r.events[10].event.value, -32768);
    EXPECT_EQ(r.events[11].event.kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(r.events[11].event.x, 200.5f);
    EXPECT_EQ(r.events[11].event.value, -3);
    ASSERT_EQ(r.checks.size(), 1u);
    EXPECT_EQ(r.checks[0].frame, 600);
    EXPECT_EQ(r.checks[0].scene, "00000000000000ff");
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.endFrame, 700);
    EXPECT_EQ(r.sceneDigest, "0123456789abcdef");
    EXPECT_EQ(r.profileDigest, "aaaaaaaaaaaaaaaa");
}

// Cuts the text from the end line on, as if the game had stopped while recording. Parsing still
// succeeds with all 12 events, and finished tells the two kinds of session apart.
TEST(ReplayFileTest, ACrashedSessionHasNoEndButStillReads) {
    std::string text = sessionText();
    text.erase(text.rfind("end 700"));
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(ReplayFile::parse(text, r, error)) << error;
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.events.size(), 12u);
}

TEST(ReplayFileTest, WhatIsNotAReplayIsRefusedWithItsLine) {
    const std::string good = sessionText();
    // Changes the first match in a good session, so each case has one thing wrong. The searched
    // text must occur in it: otherwise find gives npos and replace throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The error is only a piece of the expected message, looked for anywhere in it.
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 1: empty file"},
        {"flak-profile 1\n", "line 1: not a flak replay"},
        {replaced("flak-replay 1", "flak-replay 2"), "line 1: replay format 2, this build reads format 1"},
        {replaced("seed 4294967295", "seed 4294967296"), "line 3: expected 'seed N'"},
        {replaced("window 1280 720", "window 1280"), "line 4: expected 'window WIDTH HEIGHT'"},
        {replaced("level 2 7", "level 2 0"), "line 5: expected 'level"},
        {replaced("profile 3", "profile 40"), "line 6: the profile's lines run past the end"},
        {replaced("0 press 9 480 320", "0 fly 9 480 320"), "line 11: unknown input 'fly'"},
        {replaced("0 press 9 480 320", "0 press 9 480"), "line 11: bad values for 'press'"},
        {replaced("0 press 9 480 320", "0 press 9 480 nan"), "line 11: bad values for 'press'"},
        {replaced("601 back", "599 back"), "line 19: frame 599 comes after frame 600"},
        {replaced("600 check 00000000000000ff", "600 check xyz"), "line 18: expected 'FRAME check DIGEST'"},
        {replaced("end 700", "end 500"), "the end frame comes before the last event"},
        {replaced("key Escape down", "key Esc down"), "line 20: bad values for 'key'"},
        {replaced("key Escape down", "key Escape pressed"), "line 20: bad values for 'key'"},
        {replaced("pad dpleft up", "pad leftx up"), "line 21: bad values for 'pad'"},
        {replaced("axis leftx -32768", "axis leftx -32769"), "line 22: bad values for 'axis'"},
        {replaced("wheel 200.5 100 -3", "wheel 200.5 -3"), "line 23: bad values for 'wheel'"},
        {good + "702 back\n", "nothing may follow the end line"},
        {good.substr(0, good.find("events")), "the file ends before its events line"},
        // Frames past what the checks account for would replay for ever: 2^40 steps is 580 years.
        {replaced("601 back", "1099511627776 back"),
         "line 19: step 1099511627776 is more than 600 steps after the last check (step 600)"},
        {replaced("end 700", "end 1099511627776"), "line 24: step 1099511627776 is more than 600 steps"},
        {replaced("600 check 00000000000000ff\n", ""),
         "line 18: step 601 is more than 600 steps after the last check (step 0): a recording checks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ReplayFile r;
        std::string error;
        EXPECT_FALSE(ReplayFile::parse(c.text, r, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Holds even when the fault is in the last line and all the inputs before it were good, so
        // a caller cannot play half a session.
        EXPECT_TRUE(r.events.empty());
    }
}

}  // namespace
