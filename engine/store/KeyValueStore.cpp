/*
 * Keeps the player's typed values in memory as text and mirrors them to one profile file. open()
 * clears the store, finds the real path, takes the lock and decodes the file; setters change only
 * the map and mark it dirty, and flush() writes the whole map back. m_savingOff links these steps:
 * once it holds a reason, flush() refuses to write and changes stay in memory until the store is
 * reset. In a page the browser holds the lock instead of a lock file, and loseLock() can turn
 * saving off in the middle of a session.
 */
#include "store/KeyValueStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/Log.h"
#include "base/PlayerNotices.h"
#include "store/FileSystem.h"
#include "store/ProfileFormat.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a page the profile folder is the browser's, shared by every tab of the site: the page asks
// the browser for the site's profile lock before the game starts (web/profile-lock.js).
// clang-format off
EM_JS(int, engine_web_profile_lock_held, (), {
    return Module.engineProfileHeld === false ? 0 : 1;
});
EM_JS(void, engine_web_take_over_profile, (), {
    if (Module.engineTakeOverProfile) Module.engineTakeOverProfile();
});
// clang-format on
#endif

namespace engine {

namespace {

// A profile is a few hundred bytes; anything far larger is not ours.
constexpr off_t kMaxProfileBytes = 16 * 1024 * 1024;

// open() treats each outcome differently: Missing starts from an empty map, Unreadable turns
// saving off, and NotAProfile is handled like content that fails to decode.
enum class ReadResult { Read, Missing, Unreadable, NotAProfile };

// Tells a file that is not there, one that cannot be read at all, and one whose content is
// simply not a profile apart: only the last may be moved aside.
ReadResult readProfileFile(const std::string& path, std::string& out, std::string& error) {
    // Non-blocking, so a FIFO in the profile's place cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat st {};
    // Opening a directory read-only succeeds, so the kind of file has to be checked here. Asking
    // the descriptor rather than the path means the file examined is the one read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a directory" : "not a regular file";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    if (st.st_size > kMaxProfileBytes) {
        error = "file is too large to be a profile";
        ::close(fd);
        return ReadResult::NotAProfile;
    }
    out.clear();
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before any data arrives; that is not a failure, so the
        // read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        // The file may grow after fstat() gave its size, so the limit is applied again to the
        // bytes really read.
        if (out.size() > static_cast<size_t>(kMaxProfileBytes)) {
            error = "file is too large to be a profile";
            ::close(fd);
            return ReadResult::NotAProfile;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

// Builds a free name from the local time to the second. A second file set aside within the same
// second gets "-2", then "-3" and so on, because rename() would silently replace an existing file.
std::string asideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    for (int n = 2; FileSystem::pathExists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

ProfileEntry::Type KeyValueStore::toEntryType(Value::Type type) {
    switch (type) {
        case Value::Type::Bool:
            return ProfileEntry::Type::Bool;
        case Value::Type::Int:
            return ProfileEntry::Type::Int;
        case Value::Type::String:
            return ProfileEntry::Type::String;
    }
    // Reached only when type holds none of the enumerators above.
    return ProfileEntry::Type::String;
}

KeyValueStore::Value::Type KeyValueStore::fromEntryType(ProfileEntry::Type type) {
    switch (type) {
        case ProfileEntry::Type::Bool:
            return Value::Type::Bool;
        case ProfileEntry::Type::Int:
            return Value::Type::Int;
        case ProfileEntry::Type::String:
            return Value::Type::String;
    }
    return Value::Type::String;
}

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::~KeyValueStore() {
    // Closing the descriptor gives up the lock. Changes still pending are not written here, so
    // flush() has to be called earlier.
    if (m_lockFd >= 0) ::close(m_lockFd);
}

// Leaves an empty in-memory store: with no path, flush() touches no disk. Pending changes are
// dropped unwritten, and closing the descriptor lets another copy take the lock.
void KeyValueStore::reset() {
    m_values.clear();
    m_path.clear();
    m_savingOff.clear();
    m_lastFlushError.clear();
    if (m_lockFd >= 0) ::close(m_lockFd);
    m_lockFd = -1;
    m_dirty = false;
    m_writes = 0;
    m_failureReported = false;
}

bool KeyValueStore::lock() {
#ifdef __EMSCRIPTEN__
    return engine_web_profile_lock_held() != 0;
#endif
    // The lock is on a file of its own because each save renames a new file over the profile, and
    // a lock on the profile would stay with the replaced one.
    m_lockFd = ::open((m_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Where no lock file can be made no profile can be written either; flush() will say so.
    if (m_lockFd < 0) return true;
    // LOCK_NB makes this return at once instead of waiting for the other copy to exit.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(m_lockFd);
    m_lockFd = -1;
    return false;
}

void KeyValueStore::removeStaleTemporaries() const {
    // Only the lock holder writes, so every temporary file left here is from a writer that died.
    std::string directory = FileSystem::parentDirectory(m_path);
    // A bare file name has no parent part, so the working directory is searched.
    if (directory.empty()) directory = ".";
    const std::string prefix = FileSystem::fileName(m_path) + ".tmp";
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // For a profile named "p.dat" this removes "p.dat.tmp" and "p.dat.tmp.41.2" but leaves
        // "p.dat.tmpl" alone.
        if (name == prefix || name.rfind(prefix + ".", 0) == 0) ::unlink((directory + "/" + name).c_str());
    }
    ::closedir(dir);
}

// Always returns false, so open() can return its result directly. A reason already in m_savingOff,
// such as another copy holding the lock, is kept.
bool KeyValueStore::leaveUnreadable(const std::string& why) {
    // Nothing is known about what is there, so nothing may replace it.
    if (m_savingOff.empty()) m_savingOff = "the profile " + m_path + " cannot be read (" + why + ")";
    Log::warn(
        "the profile %s cannot be read (%s); left as it is, playing on defaults, and this "
        "session's progress will not be saved",
        m_path.c_str(), why.c_str());
    PlayerNotices::instance().post(PlayerNotices::Kind::ProfileUnreadable);
    return false;
}

// True when the profile decoded or no file exists yet. It does not mean that saving is on: a copy
// that failed to get the lock still loads the profile and returns true.
bool KeyValueStore::open(const std::string& filePath) {
    reset();
    std::string error;
    // Links are resolved first so that the lock, the temporary files and the renames all act
    // beside the real file, and a linked profile stays a link.
    if (!FileSystem::followLinks(filePath, m_path, error)) {
        // Puts the given path back so the warning can name it and flush() does not take its
        // in-memory branch.
        m_path = filePath;
        return leaveUnreadable("a symlink loop: " + error);
    }

    std::string directory = FileSystem::parentDirectory(m_path);
    if (!directory.empty() && !FileSystem::makeDirectories(directory, error)) {
        Log::warn("cannot create the profile directory %s (%s); progress will not be saved",
                  directory.c_str(), error.c_str());
    }
    // The lock must come before the cleanup, which could otherwise delete a temporary file that
    // another copy is about to rename into place.
    const bool locked = lock();
    if (!locked) {
        m_savingOff = "another copy of the game is using the profile " + m_path;
        Log::warn("%s; this copy will not save its progress", m_savingOff.c_str());
        PlayerNotices::instance().post(PlayerNotices::Kind::ProfileInUse);
    } else {
        removeStaleTemporaries();
    }

    std::string text;
    ProfileEntries entries;
    switch (readProfileFile(m_path, text, error)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Unreadable:
            return leaveUnreadable(error);
        case ReadResult::Read:
            // Entries reach the map only after the whole text decodes, so a damaged profile leaves
            // no partial values behind.
            if (ProfileFormat::decode(text, entries, error)) {
                for (auto& [key, entry] : entries) {
                    // Written straight into the map rather than through store(), so loading does
                    // not mark the store dirty and an unchanged session writes nothing.
                    m_values[key] = Value{fromEntryType(entry.type), std::move(entry.text)};
                }
                return true;
            }
            break;
        case ReadResult::NotAProfile:
            break;
    }
    // Another copy holds the file: it is that copy's to judge, not ours to move.
    if (!locked) return false;

    std::string aside = asideName(m_path);
    // Once moved, the path is free and saving stays on, so the next flush() with changes creates a
    // new profile there.
    if (::rename(m_path.c_str(), aside.c_str()) == 0) {
        Log::warn("the profile %s could not be read (%s); kept it as %s and started from defaults",
                  m_path.c_str(), error.c_str(), aside.c_str());
    } else {
        // Never write over a file we could neither read nor move: it may be the only copy.
        m_savingOff = "the profile " + m_path + " could not be read nor moved aside";
        Log::warn(
            "the profile %s could not be read (%s) nor moved aside (%s); started from defaults "
            "and this session's progress will not be saved",
            m_path.c_str(), error.c_str(), std::strerror(errno));
        PlayerNotices::instance().post(PlayerNotices::Kind::ProfileUnreadable);
    }
    return false;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    // A key stored under another type counts as absent; the getters never convert between types.
    if (it == m_values.end() || it->second.type != Value::Type::Bool) return defaultValue;
    return it->second.text == "1";
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    int value = defaultValue;
    if (it == m_values.end() || it->second.type != Value::Type::Int) return defaultValue;
    // Text that does not parse as an int gives the default too.
    return ProfileFormat::parseInt(it->second.text, value) ? value : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::String) return defaultValue;
    return it->second.text;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    store(key, Value::Type::Bool, value ? "1" : "0");
}

void KeyValueStore::setInt(const std::string& key, int value) {
    store(key, Value::Type::Int, std::to_string(value));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    store(key, Value::Type::String, value);
}

// Every setter ends here. Setting an equal value changes nothing and so causes no disk write, but
// a change of type alone does count: Int "1" replaced by Bool "1" marks the store dirty.
void KeyValueStore::store(const std::string& key, Value::Type type, const std::string& text) {
    Value value{type, text};
    auto it = m_values.find(key);
    if (it != m_values.end() && it->second.type == value.type && it->second.text == value.text) return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

// Empty when nothing is pending. The reason saving is off comes before the last write error, since
// no retry will get past it.
std::string KeyValueStore::unsavedReason() const {
    if (!m_dirty) return "";
    if (!m_savingOff.empty()) return m_savingOff;
    return m_lastFlushError.empty() ? "not saved yet" : m_lastFlushError;
}

std::string KeyValueStore::encoded() const {
    ProfileEntries entries;
    for (const auto& [key, value] : m_values) {
        entries[key] = ProfileEntry{toEntryType(value.type), value.text};
    }
    return ProfileFormat::encode(entries);
}

// True means nothing is left to save. On failure m_dirty stays set, so the next call tries again
// with the values of that moment.
bool KeyValueStore::flush() {
    if (!m_dirty) return true;
    if (m_path.empty()) {
        // In-memory store: there is no disk to bring up to date.
        m_dirty = false;
        return true;
    }
    // Said once when saving was turned off; the changes stay pending, never reported as saved.
    if (!m_savingOff.empty()) return false;
    std::string error;
    if (!FileSystem::writeFileAtomically(m_path, encoded(), error)) {
        m_lastFlushError = error;
        // One warning and one notice for a run of failures; a successful write clears the flag, so
        // a later failure is reported again.
        if (!m_failureReported) {
            Log::warn("could not save the profile %s (%s); will retry", m_path.c_str(), error.c_str());
            PlayerNotices::instance().post(PlayerNotices::Kind::ProfileNotSaved);
            m_failureReported = true;
        }
        return false;
    }
    m_lastFlushError.clear();
    m_failureReported = false;
    m_dirty = false;
    // Rises only after a completed write, not on the early returns above.
    ++m_writes;
    return true;
}

bool KeyValueStore::canTakeOver() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

// Only passes the request to the page; m_savingOff keeps its reason, so this call alone does not
// turn saving back on. Outside a page it does nothing.
void KeyValueStore::takeOver() {
#ifdef __EMSCRIPTEN__
    engine_web_take_over_profile();
#endif
}

void KeyValueStore::loseLock() {
    // An in-memory store has no file to lose, and one that already stopped saving keeps its first
    // reason and posts no second notice.
    if (m_path.empty() || !m_savingOff.empty()) return;
    // Pending changes are not flushed first, because the file now belongs to the other tab; from
    // here flush() returns false while they remain.
    m_savingOff = "another tab took over the profile " + m_path;
    Log::warn("%s; this one will not save its progress", m_savingOff.c_str());
    PlayerNotices::instance().post(PlayerNotices::Kind::ProfileTakenOver);
}

}  // namespace engine
