/*
 * Boils the config files and the picture manifest down to two digests and joins them into one line
 * of text that can be compared with another run's.
 */
#include "app/ContentIdentity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/Digest.h"
#include "store/FileUtils.h"

std::string ContentIdentity::current() {
    const engine::FileUtils& files = engine::FileUtils::instance();
    return "tables " + tablesDigest(files.fullPath("config")) + " art " +
           artDigest(files.readText("manifest.txt"));
}

std::string ContentIdentity::tablesDigest(const std::string& configDirectory) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // With the error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(configDirectory, error))
        if (entry.is_regular_file(error)) paths.push_back(entry.path());
    // The iterator's order is unspecified and the digest depends on order, so sorting keeps it
    // repeatable.
    std::sort(paths.begin(), paths.end());
    engine::Digest digest;
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        digest.add(path.filename().string());
        // The zero byte ends the name: file "a" holding "bc" and file "ab" holding "c" must not
        // feed the same bytes.
        digest.add(std::string(1, '\0'));
        digest.add(bytes.str());
    }
    return digest.hex();
}

std::string ContentIdentity::artDigest(const std::string& manifestText) {
    engine::Digest digest;
    std::istringstream in(manifestText);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // path, kind and size; the description after them is for people.
        size_t cut = 0;
        // Steps to the third tab: in "a\tb\tc\td" cut becomes 1, 3, then 5, which keeps "a\tb\tc".
        // With fewer tabs it ends as npos and the whole line counts.
        for (int tabs = 0; tabs < 3 && cut != std::string::npos; ++tabs)
            cut = line.find('\t', cut ? cut + 1 : 0);
        digest.add(line.substr(0, cut) + "\n");
    }
    return digest.hex();
}
