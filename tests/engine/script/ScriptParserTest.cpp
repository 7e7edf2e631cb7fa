/*
 * Feeds script texts to ScriptParser and checks the commands that come out, or the message when a
 * line is refused. Parsing is all or nothing: one bad line fails the whole script, and the message
 * starts with script: and the number of that line. Good scripts cover each command along with the
 * odd forms a text file may have, such as a byte order mark, Windows line ends, tabs and comments.
 * Tables of bad lines cover wrong names, wrong argument counts and values just out of range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ControlNames.h"
#include "script/ScriptParser.h"

using engine::ScriptCommand;
using engine::ScriptParser;
using Kind = engine::ScriptCommand::Kind;

namespace {

TEST(ScriptParserTest, ParsesEveryCommandAndKeepsLineNumbers) {
    const std::string script =
        "\xEF\xBB\xBF# start the game\r\n"
        "wait 30\r\n"
        "\n"
        "   tap 480 80\n"
        "press -10.5 1e2\n"
        "move 500\t120\n"
        "release 500 120\n"
        "  # indented comment\n"
        "back\n"
        "background\n"
        "foreground\n"
        "seed 4294967295\n"
        "resize 2340 1080\n"
        "screenshot out dir/Start Screen.PNG  \n"
        "dump /tmp/tree.json\n"
        "wait 0";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptParser::parse(script, commands, error)) << error;
    // The checks below index up to 12, so the test stops here if the count is wrong.
    ASSERT_EQ(commands.size(), 13u);

    const Kind kinds[] = {Kind::Wait,       Kind::Tap,        Kind::Press,      Kind::Move, Kind::Release,
                          Kind::Back,       Kind::Background, Kind::Foreground, Kind::Seed, Kind::Resize,
                          Kind::Screenshot, Kind::Dump,       Kind::Wait};
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(commands[0].frames, 30);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_FLOAT_EQ(commands[1].x, 480.f);
    EXPECT_FLOAT_EQ(commands[2].x, -10.5f);
    // Coordinates may use an exponent: 1e2 is 100.
    EXPECT_FLOAT_EQ(commands[2].y, 100.f);
    EXPECT_FLOAT_EQ(commands[3].y, 120.f);
    EXPECT_EQ(commands[8].seed, 4294967295u);
    EXPECT_EQ(commands[9].width, 2340);
    EXPECT_EQ(commands[9].height, 1080);
    // A path is the rest of the line, so the space inside it stays while the spaces after it go.
    // The .png ending is accepted in capitals too.
    EXPECT_EQ(commands[10].path, "out dir/Start Screen.PNG");
    EXPECT_EQ(commands[11].path, "/tmp/tree.json");
    EXPECT_EQ(commands[12].line, 16);
    // Waiting zero frames is allowed; only negative, broken or too large counts are refused.
    EXPECT_EQ(commands[12].frames, 0);
}

TEST(ScriptParserTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string script;
        std::string error;
    };
    // Numbers must use up their whole word, so 2px and 1.5 frames fail. 1e40 is a valid number but
    // beyond what a float holds, and seed 4294967296 is 2^32, one too many. A # counts as a
    // comment only at the start of a line; after a command it is one more argument. The NUL case
    // gives its length of 13, or the string would end at the NUL.
    const std::vector<Case> cases = {
        {"wait 1\njump 3 4\n", "script:2: unknown command 'jump'"},
        {"Wait 1", "script:1: unknown command 'Wait'"},
        {"wait", "script:1: usage: wait FRAMES"},
        {"wait -1", "script:1: bad frame count '-1'"},
        {"wait 1.5", "script:1: bad frame count"},
        {"wait 10000001", "script:1: bad frame count"},
        {"wait 1 2", "script:1: usage: wait FRAMES"},
        {"\n\ntap 1", "script:3: usage: tap X Y"},
        {"tap 1 2 3", "script:1: usage: tap X Y"},
        {"press x 2", "script:1: bad X coordinate 'x'"},
        {"move 1 2px", "script:1: bad Y coordinate '2px'"},
        {"release nan 0", "script:1: bad X coordinate"},
        {"tap 1e40 0", "script:1: bad X coordinate"},
        {"back now", "script:1: 'back' takes no arguments"},
        {"seed 4294967296", "script:1: bad seed"},
        {"seed -3", "script:1: bad seed"},
        {"resize 800", "script:1: usage: resize WIDTH HEIGHT"},
        {"resize 0 600", "script:1: bad window width '0'"},
        {"resize 800 16385", "script:1: bad window height '16385'"},
        {"resize 800.5 600", "script:1: bad window width"},
        {"screenshot", "script:1: usage: screenshot FILE"},
        {"screenshot shot.jpg", "script:1: screenshot file must end in .png"},
        {"dump   ", "script:1: usage: dump FILE"},
        {std::string("dump a\0b.json", 13), "script:1: control character in line"},
        {"wait 1 # trailing comment", "script:1: usage: wait FRAMES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.script, commands, error));
        // The expected text has to stand at the very start of the message, which may go on after
        // it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(commands.empty()) << "nothing is handed out from a bad script";
    }
}

// The name after pad decides how the rest is read: a button such as dpright takes down or up and
// gives a PadButton, an axis such as leftx takes a number and gives a PadAxis.
TEST(ScriptParserTest, KeysPadsAndTheWheelByTheirNames) {
    // The literal for lefty is split after \x92 because the digits of 12000 would otherwise be
    // read as part of the hex escape.
    const std::string script =
        "key Left down\n"
        "key Escape up\n"
        "pad dpright down\n"
        "pad start up\n"
        "pad leftx -32768\n"
        "pad righttrigger 32767\n"
        "pad lefty \xE2\x88\x92"
        "12000\n"  // a typographic minus, as a page prints ranges
        "wheel 480 320 -2\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptParser::parse(script, commands, error)) << error;
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[0].kind, Kind::Key);
    EXPECT_EQ(commands[0].code, static_cast<int>(engine::Key::Left));
    EXPECT_TRUE(commands[0].down);
    EXPECT_EQ(commands[1].code, static_cast<int>(engine::Key::Escape));
    EXPECT_FALSE(commands[1].down);
    EXPECT_EQ(commands[2].kind, Kind::PadButton);
    EXPECT_EQ(commands[2].code, static_cast<int>(engine::PadButton::DpadRight));
    EXPECT_EQ(commands[3].code, static_cast<int>(engine::PadButton::Start));
    EXPECT_FALSE(commands[3].down);
    EXPECT_EQ(commands[4].kind, Kind::PadAxis);
    EXPECT_EQ(commands[4].code, static_cast<int>(engine::PadAxis::LeftX));
    EXPECT_EQ(commands[4].value, -32768);
    EXPECT_EQ(commands[5].value, 32767);
    EXPECT_EQ(commands[6].code, static_cast<int>(engine::PadAxis::LeftY));
    EXPECT_EQ(commands[6].value, -12000);
    EXPECT_EQ(commands[7].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(commands[7].x, 480.f);
    EXPECT_EQ(commands[7].value, -2);

    // Names must match in case: Left is a key but left is not, and a is a button but A is not. An
    // axis takes -32768 to 32767, so 32768 is one too many, and wheel notches are whole numbers.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"key left down", "script:1: unknown key 'left' (one of Left, Right"},
        {"key Space", "script:1: usage: key NAME down|up"},
        {"key Space held", "script:1: expected down or up after the key, not 'held'"},
        {"pad A down", "script:1: unknown pad control 'A'"},
        {"pad a 5", "script:1: expected down or up after the button"},
        {"pad leftx 32768", "script:1: bad axis value '32768' (-32768 to 32767)"},
        {"pad leftx down", "script:1: bad axis value 'down'"},
        {"pad", "script:1: usage: pad BUTTON down|up, or pad AXIS VALUE"},
        {"wheel 1 2", "script:1: usage: wheel X Y NOTCHES"},
        {"wheel 1 2 1.5", "script:1: bad notch count '1.5'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.first);
        EXPECT_FALSE(ScriptParser::parse(c.first, commands, error));
        EXPECT_EQ(error.rfind(c.second, 0), 0u) << error;
    }
}

// A script without commands is valid, not an error, whether it is empty or holds only blank lines
// and comments.
TEST(ScriptParserTest, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const char* script : {"", "\n\n", "# only\n   \t\n#another"}) {
        // Starts with one command in the list, so the test passes only if parse empties what the
        // caller hands in.
        std::vector<ScriptCommand> commands(1);
        std::string error;
        EXPECT_TRUE(ScriptParser::parse(script, commands, error)) << error;
        EXPECT_TRUE(commands.empty());
    }
}

}  // namespace
