#include "store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "store/FileSystem.h"
#include "store/ProfileFormat.h"

namespace engine {

namespace {

// A profile is a few hundred bytes; anything far larger is not ours.
constexpr off_t kMaxProfileBytes = 16 * 1024 * 1024;

bool readWholeFile(const std::string& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (st.st_size > kMaxProfileBytes) {
        error = "file is too large";
        ::close(fd);
        return false;
    }
    out.clear();
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > static_cast<size_t>(kMaxProfileBytes)) {
            error = "file is too large";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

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

void KeyValueStore::reset() {
    m_values.clear();
    m_path.clear();
    m_dirty = false;
    m_writes = 0;
    m_failureReported = false;
}

bool KeyValueStore::open(const std::string& filePath) {
    reset();
    m_path = filePath;

    std::string directory = FileSystem::parentDirectory(filePath);
    std::string error;
    if (!directory.empty() && !FileSystem::makeDirectories(directory, error)) {
        std::fprintf(stderr,
                     "flak: cannot create the profile directory %s (%s); progress will not be saved\n",
                     directory.c_str(), error.c_str());
    }
    // A leftover temporary file means a flush was cut short; the real file is still the last good one.
    ::unlink((filePath + ".tmp").c_str());

    struct stat st {};
    if (::stat(filePath.c_str(), &st) != 0 && errno == ENOENT) return true;

    std::string text;
    ProfileEntries entries;
    if (readWholeFile(filePath, text, error) && ProfileFormat::decode(text, entries, error)) {
        for (auto& [key, entry] : entries) {
            m_values[key] = Value{fromEntryType(entry.type), std::move(entry.text)};
        }
        return true;
    }

    std::string aside = asideName(filePath);
    if (::rename(filePath.c_str(), aside.c_str()) == 0) {
        std::fprintf(stderr,
                     "flak: the profile %s could not be read (%s); kept it as %s and started from defaults\n",
                     filePath.c_str(), error.c_str(), aside.c_str());
    } else {
        // Never write over a file we could neither read nor move: it may be the only copy.
        std::fprintf(
            stderr,
            "flak: the profile %s could not be read (%s) nor moved aside (%s); started from defaults "
            "and this session's progress will not be saved\n",
            filePath.c_str(), error.c_str(), std::strerror(errno));
        m_path.clear();
    }
    return false;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::Bool) return defaultValue;
    return it->second.text == "1";
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    int value = defaultValue;
    if (it == m_values.end() || it->second.type != Value::Type::Int) return defaultValue;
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

bool KeyValueStore::flush() {
    if (!m_dirty) return true;
    if (m_path.empty()) {
        // In-memory store: there is no disk to bring up to date.
        m_dirty = false;
        return true;
    }
    ProfileEntries entries;
    for (const auto& [key, value] : m_values) {
        entries[key] = ProfileEntry{toEntryType(value.type), value.text};
    }
    std::string error;
    if (!FileSystem::writeFileAtomically(m_path, ProfileFormat::encode(entries), error)) {
        if (!m_failureReported) {
            std::fprintf(stderr, "flak: could not save the profile %s (%s); will retry\n", m_path.c_str(),
                         error.c_str());
            m_failureReported = true;
        }
        return false;
    }
    m_failureReported = false;
    m_dirty = false;
    ++m_writes;
    return true;
}

}  // namespace engine
