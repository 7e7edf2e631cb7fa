/*
 * Exercises KeyValueStore against real files in a temporary folder, and ProfileFormat on strings
 * alone. The usual path is open, set, flush, then a second store opening the same file, which
 * proves that the values came from disk and not from memory. Other tests damage the file or block
 * its directory between those calls, then check the return values, the messages on stderr, the
 * files left behind and that saving works again afterwards.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/KeyValueStore.h"
#include "store/ProfileFormat.h"

using engine::KeyValueStore;
using engine::ProfileEntries;
using engine::ProfileEntry;
using engine::ProfileFormat;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/flak-kvstore-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_file = m_dir + "/profile.dat";
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    // Returns the raw bytes, or an empty string when the file cannot be opened, so a caller that
    // cares about the difference must check for existence itself.
    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& path, const std::string& text) const {
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the text can be read back as soon as this returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Names come in whatever order readdir gives them, so callers should rely on the count or on a
    // single entry, not on positions.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            closedir(d);
        }
        return names;
    }

    std::string m_dir;
    std::string m_file;
};

TEST_F(KeyValueStoreTest, FreshProfileReadsDefaultsAndRoundTripsEveryType) {
    KeyValueStore store;
    // A missing file is a normal first start and opens successfully, unlike an empty file, which
    // the corruption test expects to be rejected.
    EXPECT_TRUE(store.open(m_file));
    EXPECT_TRUE(store.getBool("G_new", true));
    EXPECT_EQ(store.getInt("G_hp", 999), 999);
    EXPECT_EQ(store.getString("G_equipIds", "1_2_3"), "1_2_3");
    EXPECT_FALSE(store.hasKey("G_new"));

    // Strings that would break a naive line format: separators, escapes, newlines, NUL, UTF-8.
    const std::string tricky = std::string("a b\\s\n\r\t\x01 end 0\n") + std::string(1, '\0') + "金币";
    store.setBool("G_new", false);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    store.setInt("G_gold", -2147483647 - 1);
    store.setInt("G_hp", 2147483647);
    store.setString("G_equipIds", "1_2_3_4");
    store.setString("key with space\nand newline", tricky);
    // An empty key with an empty value is a legal entry and must survive the trip through the
    // file.
    store.setString("", "");
    ASSERT_TRUE(store.flush());

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(m_file));
    EXPECT_FALSE(reopened.getBool("G_new", true));
    EXPECT_EQ(reopened.getInt("G_gold"), -2147483647 - 1);
    EXPECT_EQ(reopened.getInt("G_hp"), 2147483647);
    EXPECT_EQ(reopened.getString("G_equipIds"), "1_2_3_4");
    EXPECT_EQ(reopened.getString("key with space\nand newline"), tricky);
    EXPECT_TRUE(reopened.hasKey(""));
}

// The store is never opened here: typed reads and writes work in memory alone. The stored values
// would convert easily, such as the int 1 to true or the text "1" to 1, and the defaults differ
// from those results, so any silent conversion would show.
TEST_F(KeyValueStoreTest, ReadOfAnotherTypeReturnsTheDefault) {
    KeyValueStore store;
    store.setBool("flag", true);
    store.setInt("number", 1);
    store.setString("text", "1");
    EXPECT_EQ(store.getInt("flag", 7), 7);
    EXPECT_EQ(store.getString("flag", "d"), "d");
    EXPECT_FALSE(store.getBool("number", false));
    EXPECT_EQ(store.getString("number", "d"), "d");
    EXPECT_EQ(store.getInt("text", 7), 7);
    EXPECT_FALSE(store.getBool("text", false));
    // Overwriting with another type replaces the slot.
    store.setInt("flag", 5);
    EXPECT_EQ(store.getInt("flag"), 5);
    EXPECT_TRUE(store.getBool("flag", true));
}

TEST_F(KeyValueStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(m_file));
    EXPECT_TRUE(store.flush());
    // The count covers completed writes, not calls to flush, so a flush with nothing to save
    // returns true and leaves it at 0.
    EXPECT_EQ(store.writeCount(), 0);
    EXPECT_FALSE(access(m_file.c_str(), F_OK) == 0) << "an unchanged fresh profile must not create a file";

    store.setInt("G_hp", 120);
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 1);

    struct stat before {};
    ASSERT_EQ(stat(m_file.c_str(), &before), 0);
    // The HUD rewrites the same hit points ten times a second; that must cost nothing.
    for (int i = 0; i < 10; ++i) {
        // Setting a value equal to the stored one must not mark the store dirty, or each flush in
        // this loop would write.
        store.setInt("G_hp", 120);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(store.writeCount(), 1);
    EXPECT_FALSE(store.isDirty());
    struct stat after {};
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    // Saving goes through a temporary file and a rename, which would give the path another inode;
    // the same inode confirms that the file was left alone.
    EXPECT_EQ(before.st_ino, after.st_ino);

    store.setInt("G_hp", 121);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 2);
}

TEST_F(KeyValueStoreTest, StaleTemporaryFileFromACrashIsIgnored) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(m_file));
        store.setInt("G_gold", 400);
        ASSERT_TRUE(store.flush());
    }
    // A crash after writing half of the temporary file and before the rename.
    write(m_file + ".tmp", "flak-profile 1\ni G_gold 99");

    KeyValueStore store;
    ASSERT_TRUE(store.open(m_file));
    EXPECT_EQ(store.getInt("G_gold"), 400);
    // Opening also deletes the leftover temporary file, and its value of 99 never replaces the
    // saved 400.
    EXPECT_NE(access((m_file + ".tmp").c_str(), F_OK), 0);
    store.setInt("G_gold", 500);
    ASSERT_TRUE(store.flush());
    KeyValueStore again;
    ASSERT_TRUE(again.open(m_file));
    EXPECT_EQ(again.getInt("G_gold"), 500);
}

TEST_F(KeyValueStoreTest, CorruptFileIsSetAsideAndStoreStartsFromDefaults) {
    const std::vector<std::string> corrupt = {
        "",                                               // zero-filled/empty after a bad write elsewhere
        std::string(64, '\0'),                            // zero-filled block
        "flak-profile 1\ni G_gold 400\n",                 // truncated: no trailer
        "flak-profile 1\ni G_gold 4x0\nend 1\n",          // bad int
        "flak-profile 1\ni G_gold 99999999999\nend 1\n",  // out of range
        "flak-profile 1\nb G_new yes\nend 1\n",           // bad bool
        "flak-profile 1\ns k bad\\q\nend 1\n",            // bad escape
        "flak-profile 1\ni a 1\ni a 2\nend 2\n",          // duplicate key
        "flak-profile 1\ni a 1\nend 2\n",                 // count mismatch
        "flak-profile 2\nend 0\n",                        // unknown version
        "<?xml version=\"1.0\"?><userDefaultRoot/>",      // someone else's format
    };
    // Every case follows the same path: open fails with one line on stderr, the bad file is moved
    // aside unchanged, and the store goes on empty and can save again.
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Removes the copy set aside by the previous case, since the file count below expects
        // exactly one. The star stands outside the quotes so that the shell expands it.
        std::system(("rm -rf '" + m_dir + "'/*").c_str());
        write(m_file, corrupt[i]);

        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(m_file));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Entries parsed before the fault must not leak out: the truncated case holds a
        // well-formed G_gold of 400, yet the default is returned.
        EXPECT_EQ(store.getInt("G_gold", 0), 0);

        std::vector<std::string> files = filesInDir();
        ASSERT_EQ(files.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the rest of the name open.
        EXPECT_EQ(files[0].rfind("profile.dat.corrupt-", 0), 0u) << files[0];
        EXPECT_EQ(read(m_dir + "/" + files[0]), corrupt[i]) << "the bad file is kept byte for byte";

        // Progress made after the reset is saved normally.
        store.setInt("G_gold", 10);
        ASSERT_TRUE(store.flush());
        KeyValueStore reopened;
        EXPECT_TRUE(reopened.open(m_file));
        EXPECT_EQ(reopened.getInt("G_gold"), 10);
    }
}

TEST_F(KeyValueStoreTest, SecondCorruptionInTheSameSecondKeepsBothCopies) {
    for (int i = 0; i < 2; ++i) {
        // The two bad files differ in content and are opened back to back, so the names of their
        // copies are likely to be chosen within one second. If both got the same name, one copy
        // would replace the other and only one file would remain.
        write(m_file, "garbage " + std::to_string(i));
        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(m_file));
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(filesInDir().size(), 2u);
}

TEST_F(KeyValueStoreTest, OpenCreatesMissingParentDirectories) {
    const std::string nested = m_dir + "/a/b/profile.dat";
    KeyValueStore store;
    ASSERT_TRUE(store.open(nested));
    store.setBool("G_new", false);
    ASSERT_TRUE(store.flush());
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(nested));
    EXPECT_FALSE(reopened.getBool("G_new", true));
}

TEST_F(KeyValueStoreTest, FailedFlushReportsOnceAndRetriesLater) {
    const std::string blocked = m_dir + "/sub/profile.dat";
    KeyValueStore store;
    ASSERT_TRUE(store.open(blocked));
    // Puts a plain file where the parent directory should be, so that no file can be created below
    // it. Unlike removing write permission, this also blocks a process running as root.
    ASSERT_EQ(std::system(("rm -rf '" + m_dir + "/sub' && touch '" + m_dir + "/sub'").c_str()), 0);
    store.setInt("G_gold", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    // The second failure still returns false but adds no message, so a save that is retried often
    // does not flood the log.
    EXPECT_FALSE(store.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The change stays pending after a failure, which lets the later flush write it without
    // another set call.
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.writeCount(), 0);

    ASSERT_EQ(std::system(("rm -f '" + m_dir + "/sub' && mkdir '" + m_dir + "/sub'").c_str()), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 1);
}

TEST(ProfileFormatTest, EncodeDecodeRoundTripsAndRejectsTrailingData) {
    ProfileEntries entries;
    entries["b"] = {ProfileEntry::Type::Bool, "1"};
    entries["i"] = {ProfileEntry::Type::Int, "-5"};
    // The value holds a real backslash followed by s, which must not come back as an escape
    // sequence.
    entries["s s"] = {ProfileEntry::Type::String, "x\\sy"};
    std::string text = ProfileFormat::encode(entries);
    ProfileEntries decoded;
    std::string error;
    ASSERT_TRUE(ProfileFormat::decode(text, decoded, error)) << error;
    EXPECT_EQ(decoded, entries);
    EXPECT_FALSE(ProfileFormat::decode(text + "i extra 1\n", decoded, error));
    // The map still held three entries from the successful decode, so a failed decode has to clear
    // its output.
    EXPECT_TRUE(decoded.empty());
    EXPECT_NE(error.find("line 6"), std::string::npos) << error;
}

}  // namespace
