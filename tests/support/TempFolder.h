#pragma once
// A fresh folder of the test's own under the system's temporary directory, removed with all it
// holds when the TempFolder goes. keepIf(true) leaves it in place (a failed scenario's output is
// worth reading). The one way a test makes a folder of its own.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "flak-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_keep && !m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be made.
    bool made() const { return !m_path.empty(); }
    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    // The path of name inside the folder.
    std::string file(const std::string& name) const { return (m_path / name).string(); }
    void keepIf(bool keep) { m_keep = keep; }

private:
    std::filesystem::path m_path;
    bool m_keep = false;
};

}  // namespace testsupport
