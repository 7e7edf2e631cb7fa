#pragma once
// The player's profile on disk: typed bool/int/string slots by key, read with defaults.
// Writes stay in memory until flush(); flush() writes a temporary file, fsyncs it and renames
// it over the old one, so a crash leaves either the old or the new file, never a torn one.
// A flush with nothing changed does not touch the disk. A file that cannot be parsed is moved
// aside (never deleted) and the store starts empty, saying so once on stderr.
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

    // Binds the store to a file and loads it. Returns false (and keeps an empty store) when the
    // file exists but could not be read; a missing file is a fresh, empty profile.
    bool open(const std::string& filePath);
    // Drops every value and forgets the file (back to the in-memory state).
    void reset();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // Persists pending changes. True when the disk holds the current values afterwards.
    bool flush();
    bool isDirty() const { return m_dirty; }
    const std::string& filePath() const { return m_path; }
    // Number of times flush() actually wrote the file (for tests and benchmarks).
    int writeCount() const { return m_writes; }

private:
    struct Value {
        enum class Type { Bool, Int, String } type = Type::String;
        std::string text;  // canonical text form of the value
    };
    void store(const std::string& key, Value::Type type, const std::string& text);
    static ProfileEntry::Type toEntryType(Value::Type type);
    static Value::Type fromEntryType(ProfileEntry::Type type);

    std::map<std::string, Value> m_values;
    std::string m_path;
    bool m_dirty = false;
    int m_writes = 0;
    bool m_failureReported = false;  // one stderr line per run of failed flushes
};

}  // namespace engine
