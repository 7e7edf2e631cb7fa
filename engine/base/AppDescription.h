#pragma once
// Who the program is, as the game tells the engine before anything starts (Application's
// constructor installs it); the engine names nothing of its own. The name begins every log line
// ("NAME: ...") and the first line of a profile and of a recording ("NAME-profile 1",
// "NAME-replay 1"), names the per-user profile folder, the installed asset folder
// (share/NAME/assets) and temporary files, and in capitals the settings read from the
// environment (NAME_DATA_DIR, NAME_ASSETS_DIR, ...). Install it before any thread starts: it is
// read without a lock. Until one is installed the name is "app".

#include <string>

namespace engine {

struct AppDescription {
    std::string name = "app";  // lower case: the program's file name
    std::string title;         // the window's title; empty = the name
    std::string version;       // what --version prints after the name

    static void install(const AppDescription& description);
    static const AppDescription& current();

    // The environment variable of a setting: "DATA_DIR" is NAME_DATA_DIR in capitals.
    std::string environmentVariable(const std::string& setting) const;
};

}  // namespace engine
