/*
 * Reduces the asset manifest to logical picture paths and picks from them, by path prefix, what
 * the hangar or a battle shows. Both selections read the manifest again at each call and keep its
 * order. The loading animation's picture lies among the effects but goes to the hangar list, so
 * the battle list leaves it out.
 */
#include "data/GamePictures.h"

#include <sstream>

#include "base/StringUtils.h"
#include "store/FileUtils.h"

namespace {
const char* const kManifest = "manifest.txt";

bool startsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix simply compares unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> manifestPictures() {
    return GamePictures::parseManifest(engine::FileUtils::instance().readText(kManifest));
}
}  // namespace

std::vector<std::string> GamePictures::parseManifest(const std::string& text) {
    std::vector<std::string> pictures;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string path = line.substr(0, tab);
        // The kind ends at the next tab. Without one, find gives npos and the resulting huge count
        // is cut by substr at the end of the line, so a two-column line works too.
        const std::string kind = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
        if (kind != "image" && kind != "sheet") continue;
        // Variants are read through their logical names.
        if (startsWith(path, "2x/") || startsWith(path, "wide/")) continue;
        pictures.push_back(path);
    }
    return pictures;
}

std::vector<std::string> GamePictures::hangarPictures() {
    std::vector<std::string> out;
    for (const std::string& path : manifestPictures()) {
        if (startsWith(path, "ui/") || startsWith(path, "tank/") || startsWith(path, "item/") ||
            path == "effect/Loading.png")
            out.push_back(path);
    }
    return out;
}

std::vector<std::string> GamePictures::battlePictures(int sceneId) {
    // The number is padded to two digits, so scene 3 looks for "scene/pk_background_03_". The
    // closing underscore keeps scene 10 from also taking the pictures of a scene 100.
    const std::string background = engine::StringUtils::format("scene/pk_background_%02d_", sceneId);
    std::vector<std::string> out;
    for (const std::string& path : manifestPictures()) {
        const bool fight = startsWith(path, "enemy/") || startsWith(path, "bullet/") ||
                           (startsWith(path, "effect/") && path != "effect/Loading.png");
        if (fight || startsWith(path, background)) out.push_back(path);
    }
    return out;
}
