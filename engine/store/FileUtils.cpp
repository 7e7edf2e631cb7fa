#include "store/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {

// Each refused path is reported once, not on every frame that asks for it.
void reportRefused(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    if (reported.size() < 1000 && reported.insert(path).second) {
        std::fprintf(stderr,
                     "flak: refused asset path \"%s\" (must be relative and stay inside the asset root)\n",
                     path.c_str());
    }
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_root = directory;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    if (m_root.empty()) m_root = ".";
}

bool FileUtils::isSafeRelativePath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPath(const std::string& relativePath) const {
    if (!isSafeRelativePath(relativePath)) {
        reportRefused(relativePath);
        return "";
    }
    return m_root + "/" + relativePath;
}

bool FileUtils::exists(const std::string& relativePath) const {
    std::string path = fullPath(relativePath);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> FileUtils::readAll(const std::string& relativePath) const {
    std::vector<uint8_t> bytes;
    std::string path = fullPath(relativePath);
    if (path.empty()) return bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return bytes;
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            bytes.clear();
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::string FileUtils::readText(const std::string& relativePath) const {
    std::vector<uint8_t> bytes = readAll(relativePath);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
