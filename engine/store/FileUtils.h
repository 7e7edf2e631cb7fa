#pragma once
// Read-only access to the asset tree. Paths are relative to the asset root; absolute paths and
// paths that climb out of the root ("..") are refused. A missing, unreadable or refused file is
// an empty result that the caller handles; nothing here throws or aborts.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return m_root; }

    // Whole file as bytes; empty when missing, unreadable or refused.
    std::vector<uint8_t> readAll(const std::string& relativePath) const;
    std::string readText(const std::string& relativePath) const;
    bool exists(const std::string& relativePath) const;
    // Absolute path under the root, or "" when the path is refused.
    std::string fullPath(const std::string& relativePath) const;
    // True when the relative path stays inside the root (no absolute path, no "..").
    static bool isSafeRelativePath(const std::string& relativePath);

private:
    std::string m_root = "assets";
};

}  // namespace engine
