/*
 * Works out paths as plain strings. The asset root and the data directory each take the first
 * non-empty answer from flag, environment and platform, and neither a flag nor an environment
 * value is checked against the disk. Only the search beside the executable looks at what exists.
 * AppDescription's name shapes the variables, the installed tree and the per-user folder.
 */
#include "store/StoragePaths.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cstdlib>

#include "base/AppDescription.h"
#include "base/Log.h"

namespace engine {

namespace {

// An unset variable and an empty one both come back as "", so either falls through to the platform
// default.
std::string fromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string StoragePaths::assetRoot(const std::string& flagValue) {
    if (!flagValue.empty()) return withoutTrailingSlash(flagValue);
    std::string env = fromEnvironment(AppDescription::current().environmentVariable("ASSETS_DIR"));
    if (!env.empty()) return withoutTrailingSlash(env);
    char* base = SDL_GetBasePath();
    if (!base) return "assets";
    const std::string directory(base);
    // SDL allocates the string and the caller frees it, hence the copy taken first.
    SDL_free(base);
    return assetRootBeside(directory);
}

std::string StoragePaths::installedAssets() {
    return "share/" + AppDescription::current().name + "/assets";
}

std::string StoragePaths::assetRootBeside(const std::string& executableDirectory) {
    std::string directory = executableDirectory;
    // An empty directory stays empty, giving the relative "assets" and not "/assets" at the root
    // of the disk.
    if (!directory.empty() && directory.back() != '/') directory += '/';
    const std::string beside = directory + "assets";
    // An installed copy: <prefix>/bin/NAME reads <prefix>/share/NAME/assets.
    const std::string installed = directory + "../" + installedAssets();
    if (!isDirectory(beside) && isDirectory(installed)) return installed;
    return beside;
}

std::string StoragePaths::dataDirectory(const std::string& flagValue) {
    if (!flagValue.empty()) return withoutTrailingSlash(flagValue);
    std::string env = fromEnvironment(AppDescription::current().environmentVariable("DATA_DIR"));
    if (!env.empty()) return withoutTrailingSlash(env);
    // The folder the profile has always been found in: SDL names it after organisation and
    // program, both the program's name.
    const std::string& name = AppDescription::current().name;
    // SDL creates the folder if needed and returns it with a trailing separator, which is cut off
    // here.
    if (char* pref = SDL_GetPrefPath(name.c_str(), name.c_str())) {
        std::string directory = withoutTrailingSlash(pref);
        SDL_free(pref);
        return directory;
    }
    Log::warn("no per-user data directory (%s); keeping the profile in the current directory",
              SDL_GetError());
    return ".";
}

std::string StoragePaths::profilePath(const std::string& dataDirectory) {
    return withoutTrailingSlash(dataDirectory) + "/profile.dat";
}

}  // namespace engine
