/*
 * Runs the key-value store and its text profile format against real files in a temporary folder.
 * The usual path is to set values, flush, and then check the result through a second store, the
 * raw bytes, the write count or the captured stderr. Other tests first plant a damaged file,
 * something unreadable, a symlink or a rival store, then check what open and flush report and what
 * is left on disk. Store lifetimes matter throughout: a store that can save keeps others on the
 * same folder from saving until it is reset or destroyed, though they can still read.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/KeyValueStore.h"
#include "store/ProfileFormat.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;
using engine::ProfileEntries;
using engine::ProfileEntry;
using engine::ProfileFormat;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the shell commands built
        // from m_dir below never run without a folder.
        ASSERT_TRUE(m_folder.made());
        m_file = m_dir + "/profile.dat";
    }

    // A missing file reads as an empty string rather than an error; the wait loop in the
    // killed-writer test relies on that while no profile exists yet.
    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a store opens it. Existing content is replaced, and embedded NULs are written because
    // the string's own length counts.
    void write(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every file beside the profile's lock, which lives as long as the folder is in use.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        // A folder that cannot be opened gives an empty list. readdir promises no order, so
        // callers compare only the size or a single name.
        if (DIR* d = opendir(m_dir.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != ".." && n != "profile.dat.lock") names.push_back(n);
            }
            closedir(d);
        }
        return names;
    }

    // Declaration order matters: m_dir is initialised from m_folder, so m_folder has to come
    // first.
    testsupport::TempFolder m_folder{"flak-kvstore"};
    std::string m_dir = m_folder.str();
    std::string m_file;
};

TEST_F(KeyValueStoreTest, FreshProfileReadsDefaultsAndRoundTripsEveryType) {
    KeyValueStore store;
    // A missing file counts as a successful open, unlike a damaged or unreadable one.
    EXPECT_TRUE(store.open(m_file));
    EXPECT_TRUE(store.getBool("G_new", true));
    EXPECT_EQ(store.getInt("G_hp", 999), 999);
    EXPECT_EQ(store.getString("G_equipIds", "1_2_3"), "1_2_3");
    EXPECT_FALSE(store.hasKey("G_new"));

    // Strings that would break a naive line format: separators, escapes, newlines, NUL, UTF-8.
    const std::string tricky = std::string("a b\\s\n\r\t\x01 end 0\n") + std::string(1, '\0') + "金币";
    store.setBool("G_new", false);
    // Written as a subtraction because 2147483648 does not fit an int. Together with the next line
    // this covers both ends of the range.
    store.setInt("G_gold", -2147483647 - 1);
    store.setInt("G_hp", 2147483647);
    store.setString("G_equipIds", "1_2_3_4");
    store.setString("key with space\nand newline", tricky);
    store.setString("", "");
    ASSERT_TRUE(store.flush());

    // The first store is still alive here, so this one could not save; it only needs to read.
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(m_file));
    // The default is the opposite of the stored value, so a lost key would show up as a failure.
    EXPECT_FALSE(reopened.getBool("G_new", true));
    EXPECT_EQ(reopened.getInt("G_gold"), -2147483647 - 1);
    EXPECT_EQ(reopened.getInt("G_hp"), 2147483647);
    EXPECT_EQ(reopened.getString("G_equipIds"), "1_2_3_4");
    EXPECT_EQ(reopened.getString("key with space\nand newline"), tricky);
    EXPECT_TRUE(reopened.hasKey(""));
}

// The values are picked so that a silent conversion would show: true or "1" read as an int would
// give 1 instead of 7, and the number 1 read as a bool would give true. The store is never opened,
// so this also shows that it works purely in memory.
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
    // With nothing to save, flush succeeds without touching the disk, so true does not mean that a
    // file exists.
    EXPECT_TRUE(store.flush());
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
        // Setting the value already held must not mark the store dirty; otherwise each flush in
        // this loop would raise the count above 1.
        store.setInt("G_hp", 120);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(store.writeCount(), 1);
    EXPECT_FALSE(store.isDirty());
    struct stat after {};
    ASSERT_EQ(stat(m_file.c_str(), &after), 0);
    // A save renames a temporary file over the profile, which would normally change the inode; the
    // same number backs up the write count.
    EXPECT_EQ(before.st_ino, after.st_ino);

    store.setInt("G_hp", 121);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 2);
}

TEST_F(KeyValueStoreTest, StaleTemporaryFileFromACrashIsIgnored) {
    {
        // The inner scope destroys this store before the next one opens, since the later flush
        // needs the folder to be free.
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
    // Checked before any new save, so it is open itself that removes the leftover, not the next
    // flush.
    EXPECT_NE(access((m_file + ".tmp").c_str(), F_OK), 0);
    store.setInt("G_gold", 500);
    ASSERT_TRUE(store.flush());
    KeyValueStore again;
    ASSERT_TRUE(again.open(m_file));
    EXPECT_EQ(again.getInt("G_gold"), 500);
}

TEST_F(KeyValueStoreTest, CorruptFileIsSetAsideAndStoreStartsFromDefaults) {
    // Each entry should fail for one reason. The duplicate key case ends with "end 2", matching
    // its two lines, so that the count check cannot be what rejects it.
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
    for (size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // The star stands outside the quotes so that the shell expands it. Clearing the previous
        // round's copy is what lets the check below expect exactly one file.
        std::system(("rm -rf '" + m_dir + "'/*").c_str());
        write(m_file, corrupt[i]);

        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(m_file));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Nothing may be kept from a rejected file: the truncated case has a valid gold line of
        // 400 before the cut, yet the default 0 must come back.
        EXPECT_EQ(store.getInt("G_gold", 0), 0);

        std::vector<std::string> files = filesInDir();
        // One file in total means the bad profile was moved, not copied: profile.dat is gone until
        // the next flush.
        ASSERT_EQ(files.size(), 1u);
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
    // The rounds run back to back, so a name built only from a clock in seconds could repeat and
    // the second copy would replace the first.
    for (int i = 0; i < 2; ++i) {
        write(m_file, "garbage " + std::to_string(i));
        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(m_file));
        // The text is dropped, but the capture still has to be ended: gtest allows only one stderr
        // capture at a time.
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
    // A plain file in place of the folder makes every path below it fail, even for root, which a
    // permission change would not.
    ASSERT_EQ(std::system(("rm -rf '" + m_dir + "/sub' && touch '" + m_dir + "/sub'").c_str()), 0);
    store.setInt("G_gold", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The failed value stays pending, which is why the flush after the folder returns saves it
    // without another set call.
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.writeCount(), 0);

    ASSERT_EQ(std::system(("rm -f '" + m_dir + "/sub' && mkdir '" + m_dir + "/sub'").c_str()), 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.writeCount(), 1);
}

TEST_F(KeyValueStoreTest, HandEditedLineEndsAndByteOrderMarkAreRead) {
    // Kept as a separate string because a hex escape takes in all hex digits that follow: written
    // in one literal, the "f" of "flak" would become part of \xBF.
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"CRLF", "flak-profile 1\r\ni G_gold 400\r\ns G_equipIds 1_2_3_4\r\nend 2\r\n"},
        {"BOM", bom + "flak-profile 1\ni G_gold 400\ns G_equipIds 1_2_3_4\nend 2\n"},
        {"BOM and CRLF, no final line end",
         bom + "flak-profile 1\r\ni G_gold 400\r\ns G_equipIds 1_2_3_4\r\nend 2"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        write(m_file, text);
        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.open(m_file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store.getInt("G_gold"), 400);
        EXPECT_EQ(store.getString("G_equipIds"), "1_2_3_4") << "no CR left on the value";
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"profile.dat"}) << "nothing set aside";
    }
    // A CR inside a value is still written escaped and read back as itself.
    ProfileEntries entries;
    std::string error;
    // The value line holds a, a backslash and r, then a real CR LF. The line end has to be
    // stripped before the escape is decoded, leaving a and one CR.
    ASSERT_TRUE(ProfileFormat::decode("flak-profile 1\r\ns k a\\r\r\nend 1\r\n", entries, error)) << error;
    EXPECT_EQ(entries["k"].text, "a\r");
}

// Unreadable is not corrupt: whatever is there stays untouched, the session plays on defaults,
// and nothing this session does writes over it.
TEST_F(KeyValueStoreTest, UnreadableProfileIsLeftInPlaceAndNeverWrittenOver) {
    // make plants the obstacle before open, and untouched looks at it after the last store call,
    // so it may change the obstacle in order to inspect it.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    std::vector<Case> cases = {
        {"a directory named profile.dat",
         [&] {
             mkdir(m_file.c_str(), 0755);
             write(m_file + "/keep.txt", "mine");
         },
         [&] { return read(m_file + "/keep.txt") == "mine"; }},
        {"a FIFO named profile.dat", [&] { mkfifo(m_file.c_str(), 0644); },
         [&] {
             struct stat st {};
             // Only the type is checked, because opening a FIFO for reading blocks while nobody
             // writes to it. The store's open must not wait on it either.
             return lstat(m_file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"a symlink loop", [&] { symlink("profile.dat", m_file.c_str()); },
         [&] {
             // readlink adds no terminating NUL; the zeroed buffer and the size reduced by one
             // supply it. The link names itself, so following it can never reach a file.
             char target[64] = {};
             return readlink(m_file.c_str(), target, sizeof target - 1) > 0 &&
                    std::string(target) == "profile.dat";
         }},
    };
    if (geteuid() != 0) {
        // Root reads through permissions, so this case only means something for a normal user.
        cases.push_back({"a file without read permission",
                         [&] {
                             write(m_file, "flak-profile 1\ni G_gold 7\nend 1\n");
                             chmod(m_file.c_str(), 0);
                         },
                         [&] {
                             // Read permission has to come back first, or the comparison would see
                             // an empty string.
                             chmod(m_file.c_str(), 0644);
                             return read(m_file) == "flak-profile 1\ni G_gold 7\nend 1\n";
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf '" + m_dir + "'/*").c_str());
        c.make();
        KeyValueStore store;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(m_file));
        store.setInt("G_gold", 10);
        EXPECT_FALSE(store.flush()) << "a save that did not happen is not reported as done";
        EXPECT_FALSE(store.flush());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
        EXPECT_NE(err.find("will not be saved"), std::string::npos) << err;
        // The capture spans open and both flushes, so one line has to carry both phrases and the
        // flushes must add nothing.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(store.getInt("G_gold"), 10) << "the session itself goes on";
        EXPECT_FALSE(store.unsavedReason().empty());
        EXPECT_TRUE(c.untouched());
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"profile.dat"}) << "nothing set aside or left over";
    }
}

TEST_F(KeyValueStoreTest, SaveGoesWhereASymlinkedProfileLeads) {
    ASSERT_EQ(mkdir((m_dir + "/real").c_str(), 0755), 0);
    ASSERT_EQ(symlink("real/progress.dat", m_file.c_str()), 0);
    // In the first round the link's target does not exist yet, so open succeeds and gold is 100 -
    // 100 = 0. The second round must find 200 - 100 = 100, saved through the link.
    for (int gold : {100, 200}) {
        KeyValueStore store;
        ASSERT_TRUE(store.open(m_file));
        EXPECT_EQ(store.getInt("G_gold"), gold - 100);
        store.setInt("G_gold", gold);
        ASSERT_TRUE(store.flush());
        struct stat st {};
        // lstat looks at the link itself; a save that renamed its temporary file over m_file would
        // leave a regular file here.
        ASSERT_EQ(lstat(m_file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        EXPECT_NE(read(m_dir + "/real/progress.dat").find("i G_gold " + std::to_string(gold)),
                  std::string::npos);
    }
}

// Two copies of the game on one data folder: the first saves, the second says once that it
// will not, and the profile on disk is never empty or torn.
TEST_F(KeyValueStoreTest, ASecondCopyOnTheSameFolderDoesNotSave) {
    // Both stores live in one process, so the claim on the folder must tell stores apart. POSIX
    // record locks belong to the whole process and would not conflict here.
    KeyValueStore first;
    ASSERT_TRUE(first.open(m_file));
    first.setInt("G_gold", 400);
    ASSERT_TRUE(first.flush());

    KeyValueStore second;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(second.open(m_file));
    EXPECT_EQ(second.getInt("G_gold"), 400) << "the second copy still shows the progress";
    second.setInt("G_gold", 9);
    EXPECT_FALSE(second.flush());
    EXPECT_FALSE(second.flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("another copy of the game is using the profile"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    first.setInt("G_gold", 500);
    ASSERT_TRUE(first.flush());
    EXPECT_NE(read(m_file).find("i G_gold 500"), std::string::npos);

    // Once the first copy is gone the folder is free again.
    first.reset();
    // The second store is still open at this point, so a store that was refused must not hold on
    // to the folder or claim it later.
    KeyValueStore third;
    ASSERT_TRUE(third.open(m_file));
    third.setInt("G_gold", 600);
    EXPECT_TRUE(third.flush());
}

// A game saving as fast as it can is killed; a second game started on the folder meanwhile must
// neither save nor spoil the file, and what is left is the profile, whole.
TEST_F(KeyValueStoreTest, AWriterKilledMidSaveLeavesAWholeProfile) {
    const pid_t racer = fork();
    ASSERT_GE(racer, 0);
    // The child must never leave this loop: returning would carry on running the tests in a second
    // process. Only the kill below ends it.
    if (racer == 0) {
        KeyValueStore store;
        store.open(m_file);
        for (int i = 1;; ++i) {
            store.setInt("G_gold", i);
            store.flush();
        }
    }
    // Until the racer has saved, it may not hold the folder yet.
    for (int wait = 0; wait < 500 && read(m_file).find("G_gold") == std::string::npos; ++wait) usleep(10000);
    // The wait above is at most 500 x 10 ms = 5 s. It ends early once a save is on disk, which
    // proves that the racer holds the folder.
    KeyValueStore second;
    testing::internal::CaptureStderr();
    second.open(m_file);
    second.setInt("G_gold", -1);
    EXPECT_FALSE(second.flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("another copy"), std::string::npos);
    // Gives the racer time for more saves, so the kill can land at any point of one.
    usleep(20000);
    kill(racer, SIGKILL);
    int status = 0;
    // Waits until the racer is really gone, and with it its hold on the folder, before the profile
    // is opened again.
    waitpid(racer, &status, 0);
    second.reset();

    KeyValueStore after;
    testing::internal::CaptureStderr();
    const bool opened = after.open(m_file);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(opened) << err;
    // The last number saved is unknown, but the racer counts up from 1. A 0 would mean a lost
    // profile and -1 a write by the second store.
    EXPECT_GE(after.getInt("G_gold"), 1);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"profile.dat"})
        << "a killed writer's temporary file is cleared";
}

TEST(ProfileFormatTest, EncodeDecodeRoundTripsAndRejectsTrailingData) {
    ProfileEntries entries;
    entries["b"] = {ProfileEntry::Type::Bool, "1"};
    entries["i"] = {ProfileEntry::Type::Int, "-5"};
    // The key contains a space, the format's own separator, and the value a literal backslash
    // followed by s, so both have to be escaped to come back unchanged.
    entries["s s"] = {ProfileEntry::Type::String, "x\\sy"};
    std::string text = ProfileFormat::encode(entries);
    ProfileEntries decoded;
    std::string error;
    ASSERT_TRUE(ProfileFormat::decode(text, decoded, error)) << error;
    EXPECT_EQ(decoded, entries);
    EXPECT_FALSE(ProfileFormat::decode(text + "i extra 1\n", decoded, error));
    // decoded was filled by the successful call above, so this shows that a failed decode empties
    // its output instead of leaving old entries.
    EXPECT_TRUE(decoded.empty());
    EXPECT_NE(error.find("line 6"), std::string::npos) << error;
}

}  // namespace
