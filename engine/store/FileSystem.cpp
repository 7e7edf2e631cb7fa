/*
 * Small POSIX helpers for paths and files that report failure as false, with a message where the
 * caller passes error. writeFileAtomically() builds the new content in a temporary file beside the
 * target and renames it over, so a reader sees the old file or the new one, not a mix. The
 * directory must exist first, which parentDirectory() and makeDirectories() can arrange. The
 * rename replaces a symbolic link at path instead of writing through it; followLinks() finds the
 * real target when the link should stay.
 */
#include "store/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// write() may take only part of the data, so the loop goes on from done. EINTR means a signal
// arrived before anything was written, and the call is repeated.
bool writeAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FileSystem::pathExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as existing; isRegularFile() uses
    // stat and judges the target.
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileSystem::isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "a/b" gives "a", "/a" gives "/", and a bare "a" gives the empty string.
std::string FileSystem::parentDirectory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool FileSystem::makeDirectories(const std::string& directory, std::string& error) {
    if (directory.empty()) return true;
    struct stat st {};
    if (::stat(directory.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = directory + " exists and is not a directory";
        return false;
    }
    // Parents are made first: "a/b/c" recurses down to "a", whose parent is empty. The root is its
    // own parent, so the inequality test stops the recursion there.
    std::string parent = parentDirectory(directory);
    if (!parent.empty() && parent != directory && !makeDirectories(parent, error)) return false;
    // The directory may have appeared since the stat above, so EEXIST is not a failure.
    if (::mkdir(directory.c_str(), 0755) != 0 && errno != EEXIST) {
        error = std::string(std::strerror(errno));
        return false;
    }
    return true;
}

std::string FileSystem::fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileSystem::followLinks(const std::string& path, std::string& target, std::string& error) {
    target = path;
    // The kernel's own limit on links followed in one lookup.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        // Ends at the first thing that is not a link, including a path that does not exist, so a
        // dangling link yields the name it points to.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        link.resize(static_cast<size_t>(n));
        if (link.empty() || link.front() == '/') {
            target = link;
        } else {
            // A relative link counts from the directory that holds it, not the working directory:
            // "/a/b" linking to "c" gives "/a/c".
            const std::string directory = parentDirectory(target);
            target = directory.empty() ? link : (directory == "/" ? "/" : directory + "/") + link;
        }
    }
    error = std::strerror(ELOOP);
    return false;
}

bool FileSystem::writeFileAtomically(const std::string& path, const std::string& content,
                                     std::string& error) {
    // Unique per writer: two copies of the game sharing one name would rename each other's
    // half-written files into place.
    static unsigned long long s_sequence = 0;
    const std::string temporary =
        path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++s_sequence);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, content);
    if (!ok) error = "cannot write " + temporary + ": " + std::strerror(errno);
    // Without this the rename can reach the disk before the data, leaving an empty file after a power cut.
    if (ok && ::fsync(fd) != 0) {
        error = "cannot sync " + temporary + ": " + std::strerror(errno);
        ok = false;
    }
    // close can report a delayed write error, so the rename waits for it; an earlier error message
    // is kept.
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + temporary + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    std::string directory = parentDirectory(path);
    if (directory.empty()) directory = ".";
    int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // Makes the rename itself durable; the data is already safe, so a failure here is not fatal.
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
