#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "store/FileUtils.h"
#include "store/StoragePaths.h"
#include "support/TempFolder.h"

using engine::FileUtils;
using engine::StoragePaths;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.made());
        ASSERT_EQ(mkdir((m_dir + "/assets").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((m_dir + "/assets/ui").c_str(), 0755), 0);
        std::ofstream(m_dir + "/assets/ui/a.txt", std::ios::binary) << std::string("ab\0c", 4);
        std::ofstream(m_dir + "/assets/..hidden", std::ios::binary) << "dots";
        std::ofstream(m_dir + "/secret.txt") << "outside";
        m_files.setAssetRoot(m_dir + "/assets/");
    }

    testsupport::TempFolder m_folder{"flak-files"};
    std::string m_dir = m_folder.str();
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
    EXPECT_FALSE(FileUtils::isSafeRelativePath(std::string("ui/a.txt\0/../x", 14)));
    std::string err = testing::internal::GetCapturedStderr();
    // Each refused path is named once even though it was asked for three times.
    size_t first = err.find("\"../secret.txt\"");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("\"../secret.txt\"", first + 1), std::string::npos) << err;
}

// Outside bytes that are not plain asset files: nothing may block the game, read a huge file
// into memory, or reach outside the asset tree through a link.
TEST_F(FileUtilsTest, OnlyRegularFilesWithinTheLimitAndInsideTheRootAreRead) {
    const std::string ui = m_dir + "/assets/ui/";
    ASSERT_EQ(mkfifo((ui + "pipe.png").c_str(), 0644), 0);
    ASSERT_EQ(symlink("../../secret.txt", (ui + "escape.txt").c_str()), 0);
    ASSERT_EQ(symlink((m_dir + "/secret.txt").c_str(), (ui + "absolute.txt").c_str()), 0);
    ASSERT_EQ(symlink("a.txt", (ui + "alias.txt").c_str()), 0);
    ASSERT_EQ(mkdir((m_dir + "/assets-evil").c_str(), 0755), 0);
    std::ofstream(m_dir + "/assets-evil/x.txt") << "sibling";
    ASSERT_EQ(symlink("../../assets-evil/x.txt", (ui + "sibling.txt").c_str()), 0);
    {
        // Sparse: costs no disk, but a reader that reads first and checks later holds it all.
        std::ofstream(ui + "huge.png");
        ASSERT_EQ(truncate((ui + "huge.png").c_str(), FileUtils::kMaxFileBytes + 1), 0);
    }

    const struct {
        const char* path;
        const char* why;
        bool exists;  // a file that is there, merely too large for this read
    } refused[] = {
        {"ui/pipe.png", "not a regular file", false},
        {"ui/huge.png", "larger than 67108864 bytes", true},
        {"ui/escape.txt", "a symlink leads outside the asset root", false},
        {"ui/absolute.txt", "a symlink leads outside the asset root", false},
        {"ui/sibling.txt", "a symlink leads outside the asset root", false},
        {"ui/missing.png", "No such file or directory", false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        std::string why;
        EXPECT_FALSE(m_files.read(c.path, bytes, why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(m_files.exists(c.path), c.exists);
    }
    // The caller's own limit counts before a byte is read.
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_FALSE(m_files.read("ui/a.txt", bytes, why, 3));
    EXPECT_EQ(why, "larger than 3 bytes");
    EXPECT_TRUE(m_files.read("ui/a.txt", bytes, why, 4)) << why;

    // A link that stays inside the tree is an ordinary file.
    EXPECT_EQ(m_files.readText("ui/alias.txt"), std::string("ab\0c", 4));
    EXPECT_TRUE(m_files.exists("ui/alias.txt"));

    // readAll() names each refused file once, with the reason; a missing file is its caller's.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(m_files.readAll("ui/pipe.png").empty());
        EXPECT_TRUE(m_files.readAll("ui/huge.png").empty());
        EXPECT_TRUE(m_files.readAll("ui/missing.png").empty());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err,
              "flak: asset \"ui/pipe.png\" not read: not a regular file\n"
              "flak: asset \"ui/huge.png\" not read: larger than 67108864 bytes\n");
}

// Restores an environment variable that the test changes, so later tests see the real one.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : m_name(name) {
        const char* value = std::getenv(name);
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

// A build tree keeps assets/ beside the program; an installed copy keeps them in
// <prefix>/share/flak/assets beside <prefix>/bin.
TEST_F(FileUtilsTest, AssetsBesideTheProgramOrInItsInstalledShareFolder) {
    ASSERT_EQ(mkdir((m_dir + "/bin").c_str(), 0755), 0);
    EXPECT_EQ(StoragePaths::assetRootBeside(m_dir + "/"), m_dir + "/assets");
    EXPECT_EQ(StoragePaths::assetRootBeside(m_dir + "/bin/"), m_dir + "/bin/assets");
    ASSERT_EQ(system(("mkdir -p '" + m_dir + "/share/flak/assets'").c_str()), 0);
    EXPECT_EQ(StoragePaths::assetRootBeside(m_dir + "/bin/"), m_dir + "/bin/../share/flak/assets");
    EXPECT_EQ(StoragePaths::assetRootBeside(m_dir + "/bin"), m_dir + "/bin/../share/flak/assets");
    // A tree beside the program wins over an installed one.
    ASSERT_EQ(mkdir((m_dir + "/bin/assets").c_str(), 0755), 0);
    EXPECT_EQ(StoragePaths::assetRootBeside(m_dir + "/bin/"), m_dir + "/bin/assets");
}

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
    EXPECT_GE(fallback.size(), 7u);
    EXPECT_EQ(fallback.substr(fallback.size() - 7), "/assets");
    EXPECT_EQ(StoragePaths::profilePath("/d/"), "/d/profile.dat");
}

}  // namespace
