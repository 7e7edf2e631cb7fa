#pragma once
// Where the asset tree and the player's data live, from a command-line value, an environment
// variable or the platform default, in that order of preference.

#include <string>

namespace engine {

class StoragePaths {
public:
    // Where an installed tree sits relative to the executable's folder (cmake --install):
    // share/NAME/assets, NAME as AppDescription says.
    static std::string installedAssets();

    // --assets DIR, else $NAME_ASSETS_DIR, else assetRootBeside(the executable's directory).
    static std::string assetRoot(const std::string& flagValue);
    // <dir>/assets when it is there (a build tree), else <dir>/../share/NAME/assets when that
    // is (an installed copy), else <dir>/assets (which start-up reports as missing).
    static std::string assetRootBeside(const std::string& executableDirectory);
    // --data-dir DIR, else $NAME_DATA_DIR, else the per-user directory SDL chooses (named
    // NAME); "." when
    // none of those is available (with one line on stderr).
    static std::string dataDirectory(const std::string& flagValue);
    // The profile file inside a data directory.
    static std::string profilePath(const std::string& dataDirectory);
};

}  // namespace engine
