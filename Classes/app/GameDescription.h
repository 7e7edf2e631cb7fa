#pragma once
// Who the game is, as the engine names it: "flak" is the executable, the log's prefix, the
// profile's folder and first line, the recordings' first word and, in capitals, the prefix of
// the environment's settings (FLAK_DATA_DIR); "Flak" is the window's title. Header-only, so the
// test programs run the engine under the same name. FLAK_VERSION comes from the build.

#include "base/AppDescription.h"

inline engine::AppDescription gameDescription() {
    engine::AppDescription description;
    description.name = "flak";
    description.title = "Flak";
    description.version = FLAK_VERSION;
    return description;
}
