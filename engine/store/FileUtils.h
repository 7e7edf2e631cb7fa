#pragma once
// Read-only access to the asset tree. Paths are relative to the asset root; absolute paths,
// paths that climb out of the root ("..") and symlinks that lead out of it are refused. Only
// regular files are opened (a FIFO or device never blocks the game), and a file larger than
// the caller's limit is refused before a byte of it is read. A missing, unreadable or refused
// file is an empty result that the caller handles; nothing here throws or aborts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // No asset comes near this; anything larger is not ours.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    static FileUtils& instance();

    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return m_root; }

    // Whole file as bytes; false with the reason ("no such file", "not a regular file", ...)
    // when nothing was read. Says nothing on stderr: the caller names the file's role.
    bool read(const std::string& relativePath, std::vector<uint8_t>& bytes, std::string& why,
              size_t maxBytes = kMaxFileBytes) const;
    // Whole file as bytes; empty when missing, unreadable or refused. A file that exists but is
    // refused is named once on stderr with the reason.
    std::vector<uint8_t> readAll(const std::string& relativePath, size_t maxBytes = kMaxFileBytes) const;
    std::string readText(const std::string& relativePath, size_t maxBytes = kMaxFileBytes) const;
    // A regular file that read() would open.
    bool exists(const std::string& relativePath) const;
    // Absolute path under the root, or "" when the path is refused.
    std::string fullPath(const std::string& relativePath) const;
    // True when the relative path stays inside the root (no absolute path, no "..").
    static bool isSafeRelativePath(const std::string& relativePath);

private:
    // fullPath() plus the symlink check: "" (with the reason) when the file resolves outside
    // the root.
    std::string containedPath(const std::string& relativePath, std::string& why) const;

    std::string m_root = "assets";
};

}  // namespace engine
