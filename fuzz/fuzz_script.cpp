// Script bytes -> parser. A refused script hands out nothing and names a line; an accepted one
// has commands in line order with the values the runner relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ScriptCommand;
    using engine::ScriptParser;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ScriptParser::parse(text, commands, error)) {
        if (!commands.empty() || error.rfind("script:", 0) != 0) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const ScriptCommand& c : commands) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        if (c.frames < 0 || c.frames > ScriptParser::kMaxWaitFrames) std::abort();
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
        const bool wantsPath =
            c.kind == ScriptCommand::Kind::Screenshot || c.kind == ScriptCommand::Kind::Dump;
        if (wantsPath == c.path.empty()) std::abort();
        if (c.path.find('\0') != std::string::npos) std::abort();
    }
    return 0;
}
