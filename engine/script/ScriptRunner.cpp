/*
 * Loads a script file into commands and plays them against a ScriptHost. load() reads the file,
 * has ScriptParser parse it and checks the order of presses and releases, so such errors show
 * before the first frame. run() takes the commands in order; wait and tap advance frames through
 * one shared step, which watches the frame limit and the end of the game. A pad, screenshot or
 * dump command that fails stops the run with a message carrying its script line.
 */
#include "script/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "script/ScriptParser.h"
#include "store/FileSystem.h"

namespace engine {

namespace {

// Scripts are a few kilobytes; a huge file is a mistake, not a script.
constexpr std::streamoff kMaxScriptBytes = 4 * 1024 * 1024;

std::string at(const ScriptCommand& command, const std::string& message) {
    return "script:" + std::to_string(command.line) + ": " + message;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered data may fail to be written only at this point.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}

}  // namespace

bool ScriptRunner::load(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::ifstream in;
    // Binary mode leaves line ends for the parser to handle. A path that is not a regular file
    // leaves the stream closed and so gets the same error as a failed open.
    if (FileSystem::isRegularFile(path)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read script " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, hence the test for a negative size.
    if (size < 0 || size > kMaxScriptBytes) {
        error = "script " + path + " is not a readable text file of at most 4 MB";
        return false;
    }
    in.seekg(0, std::ios::beg);
    std::stringstream text;
    text << in.rdbuf();
    if (!ScriptParser::parse(text.str(), out, error)) return false;
    // The parser judges each line alone; only this pass sees a release without its press. On
    // success it returns an empty string, which also clears error.
    error = checkTouchSequence(out);
    if (!error.empty()) {
        out.clear();
        return false;
    }
    return true;
}

// Follows a single touch through the list. A tap is a whole press and release, so it needs the
// touch up and leaves it up. A script may end with a press still down.
std::string ScriptRunner::checkTouchSequence(const std::vector<ScriptCommand>& commands) {
    bool down = false;
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case ScriptCommand::Kind::Press:
                if (down) return at(c, "press while the previous press is still down (release it first)");
                down = true;
                break;
            case ScriptCommand::Kind::Tap:
                if (down) return at(c, "tap while a press is still down (release it first)");
                break;
            case ScriptCommand::Kind::Move:
                if (!down) return at(c, "move without a press");
                break;
            case ScriptCommand::Kind::Release:
                if (!down) return at(c, "release without a press");
                down = false;
                break;
            default:
                break;
        }
    }
    return "";
}

ScriptRunner::Result ScriptRunner::run(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                                       long long frameLimit) {
    Result result;
    // Commands may come from somewhere other than load(), so the order is checked again before the
    // host gets any input.
    std::string sequenceError = checkTouchSequence(commands);
    if (!sequenceError.empty()) {
        result.ok = false;
        result.message = sequenceError;
        return result;
    }
    // Returns false when the run must stop (limit reached or the game ended).
    auto step = [&]() {
        // A negative limit means none. The test comes before each step, so with a limit of 10,
        // "wait 10" completes without hitFrameLimit and later commands still run, while "wait 11"
        // runs ten frames and then sets it.
        if (frameLimit >= 0 && result.framesRun >= frameLimit) {
            result.hitFrameLimit = true;
            return false;
        }
        if (!host.isRunning()) return false;
        host.stepFrame();
        ++result.framesRun;
        return true;
    };

    for (const ScriptCommand& c : commands) {
        // The game may have ended in the last step or on an input. The commands left, screenshots
        // included, are then dropped without an error.
        if (!host.isRunning()) break;
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                for (int i = 0; i < c.frames; ++i) {
                    if (!step()) return result;
                }
                break;
            case ScriptCommand::Kind::Tap:
                host.touchBegan(Vec2(c.x, c.y));
                if (!step()) return result;
                host.touchEnded(Vec2(c.x, c.y));
                break;
            case ScriptCommand::Kind::Press:
                // No frame runs here: a press and the moves after it all reach the host before the
                // same step unless a wait comes between them.
                host.touchBegan(Vec2(c.x, c.y));
                break;
            case ScriptCommand::Kind::Move:
                host.touchMoved(Vec2(c.x, c.y));
                break;
            case ScriptCommand::Kind::Release:
                host.touchEnded(Vec2(c.x, c.y));
                break;
            case ScriptCommand::Kind::Back:
                host.backKey();
                break;
            case ScriptCommand::Kind::Background:
                host.enterBackground();
                break;
            case ScriptCommand::Kind::Foreground:
                host.enterForeground();
                break;
            case ScriptCommand::Kind::Seed:
                host.seedRandom(c.seed);
                break;
            case ScriptCommand::Kind::Resize:
                host.resizeWindow(c.width, c.height);
                break;
            case ScriptCommand::Kind::Key:
                host.key(static_cast<Key>(c.code), c.down);
                break;
            case ScriptCommand::Kind::PadButton:
            case ScriptCommand::Kind::PadAxis: {
                std::string error;
                // code holds a PadButton or a PadAxis depending on kind, so the cast has to follow
                // kind.
                const bool ok = c.kind == ScriptCommand::Kind::PadButton
                                    ? host.padButton(static_cast<PadButton>(c.code), c.down, error)
                                    : host.padAxis(static_cast<PadAxis>(c.code), c.value, error);
                if (!ok) {
                    result.ok = false;
                    result.message = at(c, "no pad: " + error);
                    return result;
                }
                break;
            }
            case ScriptCommand::Kind::Wheel:
                host.wheel(Vec2(c.x, c.y), c.value);
                break;
            case ScriptCommand::Kind::Screenshot: {
                std::string error;
                if (!host.saveScreenshot(c.path, error)) {
                    result.ok = false;
                    result.message = at(c, "screenshot failed: " + error);
                    return result;
                }
                break;
            }
            case ScriptCommand::Kind::Dump: {
                std::string error;
                // The tree's text is built in full before the file is opened.
                if (!writeTextFile(c.path, host.sceneTreeJson(), error)) {
                    result.ok = false;
                    result.message = at(c, "dump failed: " + error);
                    return result;
                }
                break;
            }
        }
    }
    return result;
}

}  // namespace engine
