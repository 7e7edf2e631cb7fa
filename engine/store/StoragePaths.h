#pragma once
// Where the asset tree and the player's data live, from a command-line value, an environment
// variable or the platform default, in that order of preference.

#include <string>

namespace engine {

class StoragePaths {
public:
    // --assets DIR, else $FLAK_ASSETS_DIR, else <directory of the executable>/assets.
    static std::string assetRoot(const std::string& flagValue);
    // --data-dir DIR, else $FLAK_DATA_DIR, else the per-user directory SDL chooses; "." when
    // none of those is available (with one line on stderr).
    static std::string dataDirectory(const std::string& flagValue);
    // The profile file inside a data directory.
    static std::string profilePath(const std::string& dataDirectory);
};

}  // namespace engine
