/*
 * Keeps one process-wide description that install() overwrites in place, so references from
 * current() see the new values.
 */
#include "base/AppDescription.h"

#include <cctype>

namespace engine {

namespace {

// Built on first use, so it is ready even during static initialisation.
AppDescription& installed() {
    static AppDescription description;
    return description;
}

}  // namespace

void AppDescription::install(const AppDescription& description) {
    installed() = description;
}

const AppDescription& AppDescription::current() {
    return installed();
}

std::string AppDescription::environmentVariable(const std::string& setting) const {
    std::string variable;
    // std::toupper() is undefined for negative char values, hence the unsigned cast.
    for (char c : name) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return variable + "_" + setting;
}

}  // namespace engine
