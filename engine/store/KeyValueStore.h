#pragma once
// The player's profile on disk: typed bool/int/string slots by key, read with defaults.
// Writes stay in memory until flush(); flush() writes a temporary file unique to the writer,
// fsyncs it and renames it over the old one, so a crash leaves either the old or the new file,
// never a torn one. A flush with nothing changed does not touch the disk.
// A symlinked profile is read and replaced where the link leads; the link stays.
// Outside trouble is said once on stderr and never costs the player a file:
// - content that is not a profile (corrupt, truncated, foreign) is moved aside, never deleted,
//   and the store starts empty;
// - a file that cannot be read at all (a directory, a FIFO, permission denied) is left where it
//   is, and the store runs on defaults without saving, so it is not written over;
// - another copy of the game holding the profile's lock (an advisory flock on <file>.lock; in
//   a page, the site's lock that one tab holds) means this copy loads the profile but does not
//   save.
// Each of these also posts a PlayerNotices kind, so the game can tell the player on screen.
// Types are strict: reading a key that holds another type returns the default (a bool is not
// an int). Setting a key to the value and type it already holds is not a change.

#include <map>
#include <string>

#include "store/ProfileFormat.h"

namespace engine {

class KeyValueStore {
public:
    // The process-wide store used by the game. Until open() is called it is an in-memory store
    // that never touches the disk (tests use it that way).
    static KeyValueStore& instance();

    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Binds the store to a file and loads it. Returns false (and keeps an empty store) when the
    // file exists but could not be read; a missing file is a fresh, empty profile.
    bool open(const std::string& filePath);
    // Drops every value, forgets the file and lets go of its lock (back to the in-memory state).
    void reset();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // The current values in the file's text form, whether flushed or not.
    std::string encoded() const;
    // Persists pending changes. True when the disk holds the current values afterwards (always
    // for the in-memory store; never while saving is off).
    bool flush();
    bool isDirty() const { return m_dirty; }
    // The file written: the profile path, or where its symlinks lead.
    const std::string& filePath() const { return m_path; }
    // Why this session cannot save ("" while it can): an unreadable profile or another copy.
    const std::string& savingOffReason() const { return m_savingOff; }
    // Why the last flush failed, or why saving is off; "" when nothing is pending.
    std::string unsavedReason() const;
    // Number of times flush() actually wrote the file (the browser page syncs after each write).
    int writeCount() const { return m_writes; }
    // Whether this copy may take the profile over from the one holding it (a page may: it
    // takes the site's lock from the other tab and reloads, reading the profile anew).
    static bool canTakeOver();
    static void takeOver();
    // The lock was taken from this copy (by another tab): saving stops from here on, as for a
    // copy that never had the lock. Nothing for an in-memory store or one not saving already.
    void loseLock();

private:
    struct Value {
        enum class Type { Bool, Int, String } type = Type::String;
        std::string text;  // canonical text form of the value
    };
    void store(const std::string& key, Value::Type type, const std::string& text);
    // Takes <file>.lock; false when another process holds it.
    bool lock();
    void removeStaleTemporaries() const;
    // Turns saving off for a profile that is there but cannot be read; says so; false.
    bool leaveUnreadable(const std::string& why);
    static ProfileEntry::Type toEntryType(Value::Type type);
    static Value::Type fromEntryType(ProfileEntry::Type type);

    std::map<std::string, Value> m_values;
    std::string m_path;
    std::string m_savingOff;
    std::string m_lastFlushError;
    int m_lockFd = -1;
    bool m_dirty = false;
    int m_writes = 0;
    bool m_failureReported = false;  // one stderr line per run of failed flushes
};

}  // namespace engine
