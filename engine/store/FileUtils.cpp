/*
 * Turns paths relative to the asset root into file contents and refuses those that leave the root.
 * A request first passes a check of its text, then a check of where it leads once symlinks are
 * resolved, and after that the file is opened and read up to a size limit. The reason for a
 * failure travels up in a string; the convenience readers on top drop it or log it once per path.
 * The root is shared by all lookups, so it has to be set before the first one that needs it.
 */
#include "store/FileUtils.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"

namespace engine {

namespace {

// Each refused path is reported once, not on every frame that asks for it.
void reportOnce(const std::string& path, const std::string& message) {
    // The message goes through "%s" because it contains a path, and a percent sign there must not
    // be taken as a format directive.
    Log::warnOnce("asset " + path, "%s", message.c_str());
}

// realpath() needs the whole path to exist, so a missing file gives "" here, with errno left for
// the caller to read.
std::string resolved(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_root = directory;
    while (m_root.size() > 1 && m_root.back() == '/') m_root.pop_back();
    // An empty root would turn "a.dat" into "/a.dat", an absolute path; "." keeps the join
    // relative to the working directory.
    if (m_root.empty()) m_root = ".";
}

bool FileUtils::isSafeRelativePath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    // c_str() ends at the first NUL, so the system would open a shorter path than the one checked
    // here.
    if (relativePath.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        // Whole components are compared: "a/../b" is refused at its second one, while "a..b"
        // passes.
        if (relativePath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPath(const std::string& relativePath) const {
    if (!isSafeRelativePath(relativePath)) {
        reportOnce(relativePath, "refused asset path \"" + relativePath +
                                     "\" (must be relative and stay inside the asset root)");
        return "";
    }
    return m_root + "/" + relativePath;
}

std::string FileUtils::containedPath(const std::string& relativePath, std::string& why) const {
    std::string path = fullPath(relativePath);
    if (path.empty()) {
        why = "the path must be relative and stay inside the asset root";
        return "";
    }
    const std::string file = resolved(path);
    if (file.empty()) {
        why = std::strerror(errno);
        return "";
    }
    // The root itself may be a symlink (an installed tree); what counts is where it leads.
    const std::string root = resolved(m_root);
    // A matching prefix is not enough. With the root "/srv/assets", the file "/srv/assets-old/x"
    // shares all 11 characters, but the next one is '-' and not '/', so it is refused. The root
    // "/" is exempt because its own slash is already the separator.
    if (root.empty() || file.compare(0, root.size(), root) != 0 ||
        (file.size() > root.size() && file[root.size()] != '/' && root != "/")) {
        why = "a symlink leads outside the asset root";
        return "";
    }
    return path;
}

bool FileUtils::exists(const std::string& relativePath) const {
    std::string why;
    const std::string path = containedPath(relativePath, why);
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::read(const std::string& relativePath, std::vector<uint8_t>& bytes, std::string& why,
                     size_t maxBytes) const {
    bytes.clear();
    const std::string path = containedPath(relativePath, why);
    if (path.empty()) return false;
    // Non-blocking so that a FIFO is refused below instead of waiting for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked on the open descriptor, so the answer is about the very file that is read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return false;
    }
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            // Drops a partial read; the empty vector then makes the common exit below return
            // false.
            bytes.clear();
            break;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            why = "larger than " + std::to_string(maxBytes) + " bytes";
            bytes.clear();
            ::close(fd);
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    // A zero-length file counts as a failure too. A reason already set, such as a read error, is
    // kept.
    if (bytes.empty() && why.empty()) why = "the file is empty";
    return !bytes.empty();
}

std::vector<uint8_t> FileUtils::readAll(const std::string& relativePath, size_t maxBytes) const {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!read(relativePath, bytes, why, maxBytes)) {
        // A missing file is the caller's to name (it knows what the file is for); a file that is
        // there but refused would otherwise go unexplained.
        struct stat st {};
        // Joined by hand because fullPath() has already reported an unsafe path. lstat() looks at
        // the link itself, so a dangling symlink counts as present and gets reported.
        const std::string path = isSafeRelativePath(relativePath) ? m_root + "/" + relativePath : "";
        if (!path.empty() && ::lstat(path.c_str(), &st) == 0 && why != "the file is empty")
            reportOnce(relativePath, "asset \"" + relativePath + "\" not read: " + why);
    }
    return bytes;
}

std::string FileUtils::readText(const std::string& relativePath, size_t maxBytes) const {
    std::vector<uint8_t> bytes = readAll(relativePath, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
