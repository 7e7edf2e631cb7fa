/*
 * Turns a canvas size into an ordered list of variant folders, then merges the index files of
 * those folders into one map from logical path to file and point size. chooseForScreen() works out
 * the list and hands it to useFolders(), which rebuilds the map; later lookups touch only that
 * map. foldersForScreen() reads no stored state, so it can be asked before any index is loaded.
 */
#include "store/AssetVariants.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "store/FileUtils.h"

namespace engine {

namespace {

// "1387x640" -> points; false unless two positive whole numbers.
bool parsePoints(const std::string& text, Size& out) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    // The first number must run right up to the 'x': "13a7x640" stops at the 'a' and is refused.
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    // strtol clamps an overflowing number to the limits of long, which these bounds then refuse;
    // out is untouched on every failure.
    if (*end != '\0' || w <= 0 || h <= 0 || w > 65536 || h > 65536) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

}  // namespace

AssetVariants& AssetVariants::instance() {
    static AssetVariants variants;
    return variants;
}

std::vector<std::string> AssetVariants::foldersForScreen(int pixelWidth, int pixelHeight,
                                                         const Size& design) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || design.width <= 0 || design.height <= 0) return {};
    const float aspect = static_cast<float>(pixelWidth) / pixelHeight;
    const std::string shape = aspect > kWideAspect ? "wide/" : aspect > kSixteenNineAspect ? "16x9/" : "";
    // The smaller ratio is the scale at which the whole design fits. For a 960x640 design,
    // 2774x1280 pixels give aspect 2.17 and scale min(2.89, 2.0) = 2.0, hence "2x/wide/", "wide/",
    // "2x/"; 1387x640 has the same shape at scale 1.0, hence "wide/" alone.
    const float scale = std::min(pixelWidth / design.width, pixelHeight / design.height);
    const bool dense = scale > kDenseScale;
    std::vector<std::string> folders;
    if (!shape.empty() && dense) folders.push_back("2x/" + shape);
    if (!shape.empty()) folders.push_back(shape);
    if (dense) folders.push_back("2x/");
    return folders;
}

bool AssetVariants::isShapeFile(const std::string& file) {
    for (const char* folder : {"16x9/", "wide/", "2x/16x9/", "2x/wide/"})
        if (file.compare(0, std::char_traits<char>::length(folder), folder) == 0) return true;
    return false;
}

bool AssetVariants::chooseForScreen(int pixelWidth, int pixelHeight, const Size& design) {
    return useFolders(foldersForScreen(pixelWidth, pixelHeight, design));
}

bool AssetVariants::useFolders(const std::vector<std::string>& folders) {
    // Compared before the list is replaced; the indexes are read again even when the choice is the
    // same.
    const bool changed = folders != m_folders;
    m_folders = folders;
    m_entries.clear();
    for (const std::string& folder : m_folders) readIndex(folder);
    return changed;
}

void AssetVariants::readIndex(const std::string& folder) {
    const std::string indexPath = folder + "variants.txt";
    const std::string text = FileUtils::instance().readText(indexPath);
    if (text.empty()) {
        Log::warn("picture variants \"%s\" are missing; using the plain pictures", indexPath.c_str());
        return;
    }
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::string path = line.substr(0, tab);
        const std::string size = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        Size points;
        // A "-" leaves points at its default, while a line without a tab has an empty size, which
        // parsePoints() refuses.
        const bool sizeOk = size == "-" || parsePoints(size, points);
        if (tab == std::string::npos || !sizeOk || !FileUtils::isSafeRelativePath(path)) {
            Log::warn("%s:%d: expected 'path<TAB>WxH' or 'path<TAB>-'; line skipped", indexPath.c_str(),
                      number);
            continue;
        }
        // Earlier folders come first in the search order: they keep their entry.
        m_entries.emplace(path, Entry{folder + path, points});
    }
}

AssetVariants::Resolved AssetVariants::resolve(const std::string& logicalPath) const {
    auto found = m_entries.find(logicalPath);
    if (found == m_entries.end()) return Resolved{logicalPath, Size()};
    return Resolved{found->second.file, found->second.points};
}

}  // namespace engine
