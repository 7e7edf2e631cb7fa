/*
 * Builds a small asset tree in a temporary folder, with one file placed outside the root, and
 * checks that FileUtils reads below the root and answers with empty results for paths that are
 * missing, name a directory or leave the root. A second group checks how StoragePaths picks a
 * directory from a flag, an environment variable or a default. Those checks change the process
 * environment, so a guard object puts the old values back when the test ends.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "store/FileUtils.h"
#include "store/StoragePaths.h"

using engine::FileUtils;
using engine::StoragePaths;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/flak-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        ASSERT_EQ(mkdir((m_dir + "/assets").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((m_dir + "/assets/ui").c_str(), 0755), 0);
        // The explicit length keeps the bytes after the NUL; built from the bare literal, the
        // string would end at "ab".
        std::ofstream(m_dir + "/assets/ui/a.txt", std::ios::binary) << std::string("ab\0c", 4);
        std::ofstream(m_dir + "/assets/..hidden", std::ios::binary) << "dots";
        std::ofstream(m_dir + "/secret.txt") << "outside";
        // The trailing slash is deliberate: fullPath is later expected to join with a single
        // slash.
        m_files.setAssetRoot(m_dir + "/assets/");
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    std::string m_dir;
    FileUtils m_files;
};

TEST_F(FileUtilsTest, ReadsWholeFilesUnderTheRoot) {
    std::vector<uint8_t> bytes = m_files.readAll("ui/a.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("ab\0c", 4));
    EXPECT_EQ(m_files.readText("./ui/a.txt"), std::string("ab\0c", 4));
    EXPECT_TRUE(m_files.exists("ui/a.txt"));
    EXPECT_EQ(m_files.fullPath("ui/a.txt"), m_dir + "/assets/ui/a.txt");
    EXPECT_EQ(m_files.readText("..hidden"), "dots") << "a name that merely starts with dots is fine";
}

// A safe path need not exist: "ui/missing.png" and the directory "ui" still get a full path, yet
// read as empty and do not count as existing. "ui/.." is refused although it climbs no higher than
// the root.
TEST_F(FileUtilsTest, MissingDirectoryAndRefusedPathsAreEmpty) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"ui/missing.png", true},
        {"ui", true},
        {"", false},
        {"../secret.txt", false},
        {"ui/../../secret.txt", false},
        {"ui/..", false},
        {"/etc/passwd", false},
        {"..", false},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtils::isSafeRelativePath(c.path), c.safe);
        EXPECT_TRUE(m_files.readAll(c.path).empty());
        EXPECT_FALSE(m_files.exists(c.path));
        EXPECT_EQ(m_files.fullPath(c.path).empty(), !c.safe);
    }
    // The length of 14 covers the 8 characters of "ui/a.txt", the NUL and "/../x". A check that
    // stopped at the NUL would see only the harmless first part.
    EXPECT_FALSE(FileUtils::isSafeRelativePath(std::string("ui/a.txt\0/../x", 14)));
    std::string err = testing::internal::GetCapturedStderr();
    // Each refused path is named once even though it was asked for three times.
    size_t first = err.find("\"../secret.txt\"");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("\"../secret.txt\"", first + 1), std::string::npos) << err;
}

// Restores an environment variable that the test changes, so later tests see the real one.
class SavedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive this object, as a literal does. The
    // value is copied because a later setenv may invalidate what getenv returned.
    explicit SavedEnv(const char* name) : m_name(name) {
        const char* value = std::getenv(name);
        // Tells an unset variable from one set to an empty string, which must be restored
        // differently.
        m_had = value != nullptr;
        if (m_had) m_value = value;
    }
    ~SavedEnv() {
        if (m_had)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};

TEST(StoragePathsTest, FlagBeatsEnvironmentBeatsDefault) {
    SavedEnv data("FLAK_DATA_DIR");
    SavedEnv assets("FLAK_ASSETS_DIR");
    setenv("FLAK_DATA_DIR", "/env/data/", 1);
    setenv("FLAK_ASSETS_DIR", "/env/assets", 1);
    EXPECT_EQ(StoragePaths::dataDirectory("/flag/data/"), "/flag/data");
    EXPECT_EQ(StoragePaths::dataDirectory(""), "/env/data");
    EXPECT_EQ(StoragePaths::assetRoot("/flag/assets"), "/flag/assets");
    EXPECT_EQ(StoragePaths::assetRoot(""), "/env/assets");
    unsetenv("FLAK_ASSETS_DIR");
    std::string fallback = StoragePaths::assetRoot("");
    // Without this many characters the subtraction below would wrap around and substr would throw.
    EXPECT_GE(fallback.size(), 7u);
    EXPECT_EQ(fallback.substr(fallback.size() - 7), "/assets");
    EXPECT_EQ(StoragePaths::profilePath("/d/"), "/d/profile.dat");
}

}  // namespace
