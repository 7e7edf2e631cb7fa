#pragma once
// Small POSIX file helpers shared by the store and the asset reader. Errors come back as
// false plus a human-readable reason; nothing throws.

#include <string>

namespace engine {

class FileSystem {
public:
    static bool pathExists(const std::string& path);
    static bool isRegularFile(const std::string& path);
    // "a/b/c.dat" -> "a/b"; "c.dat" -> ""; "/c.dat" -> "/".
    static std::string parentDirectory(const std::string& path);
    // "a/b/c.dat" -> "c.dat".
    static std::string fileName(const std::string& path);
    // mkdir -p. True when the directory exists afterwards.
    static bool makeDirectories(const std::string& directory, std::string& error);
    // Follows a chain of symlinks to the path it ends at (which need not exist yet), so a file
    // can be replaced where it really lives. False (with the reason) for a loop.
    static bool followLinks(const std::string& path, std::string& target, std::string& error);
    // Writes a temporary file unique to this process and call (<path>.tmp.<pid>.<n>), fsyncs
    // it, renames it over <path> and fsyncs the directory, so after a crash the path holds
    // either the old or the new content, never a mix, even with another writer at work.
    static bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error);
};

}  // namespace engine
