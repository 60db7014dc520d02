#include "platform/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace posixfs {

namespace {

std::string DirectoryOf(const char* path) {
    const std::string p(path);
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

int WriteAll(int fd, const char* bytes, size_t n) {
    while (n > 0) {
        const ssize_t w = write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

int CopyContent(int in, int out) {
    std::vector<char> chunk(32768);
    for (;;) {
        const ssize_t r = read(in, chunk.data(), chunk.size());
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) return 0;
        if (const int e = WriteAll(out, chunk.data(), static_cast<size_t>(r))) return e;
    }
}

// Writes a copy of `from` into a new temporary file beside `to` with the given mode (and, when
// given, the owner and group of `owner`), then renames it onto `to`.
int CopyIntoPlace(const char* from, const char* to, mode_t mode, const struct stat* owner) {
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    std::string temp;
    int out = -1;
    int error = CreateTempFileOpen(DirectoryOf(to), temp, out);
    if (error == 0) {
        error = CopyContent(in, out);
        if (error == 0 && fchmod(out, mode) != 0) error = errno;
        if (error == 0 && owner && fchown(out, owner->st_uid, owner->st_gid) != 0) {
            // Not every process may give a file away; the group alone may still be allowed.
            [[maybe_unused]] const int ignored = fchown(out, static_cast<uid_t>(-1), owner->st_gid);
        }
        if (error == 0 && fsync(out) != 0) error = errno;
        if (close(out) != 0 && error == 0) error = errno;
        if (error == 0 && rename(temp.c_str(), to) != 0) error = errno;
        if (error != 0) unlink(temp.c_str());
    }
    close(in);
    return error;
}

}  // namespace

mode_t NewFileMode() {
    constexpr mode_t kPrivate = 0600;
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kPrivate;
    std::string status;
    std::vector<char> chunk(4096);
    for (;;) {
        const ssize_t r = read(fd, chunk.data(), chunk.size());
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        status.append(chunk.data(), static_cast<size_t>(r));
    }
    close(fd);
    // "Umask:\t0022"
    const size_t line = status.find("\nUmask:");
    if (line == std::string::npos) return kPrivate;
    char* end = nullptr;
    const unsigned long mask = std::strtoul(status.c_str() + line + 7, &end, 8);
    if (end == status.c_str() + line + 7 || mask > 0777) return kPrivate;
    return 0666 & ~static_cast<mode_t>(mask);
}

namespace {

// The directory temporary files go into: the one given, else $TMPDIR, else /tmp; without the
// slashes it ends with.
std::string TemporaryDirectory(const std::string& directory) {
    std::string dir = directory;
    if (dir.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        dir = tmp && *tmp ? tmp : "/tmp";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

int CreateTempFileOpen(const std::string& directory, std::string& path, int& fd) {
    std::string name = TemporaryDirectory(directory) + "/QMfXXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    path = name;
    return 0;
}

int CreateUnnamedFile(const std::string& directory, int& fd) {
    // Without a name nobody else can open it, so it takes the mode a create gives from the
    // start: once linked it needs no mode change, and the kernel applies the umask (or the
    // directory's default ACL) as for any create.
    fd = open(TemporaryDirectory(directory).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
}

int LinkUnnamedFile(int fd, const char* to) {
    if (linkat(fd, "", AT_FDCWD, to, AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return errno;
    // Linking by descriptor needs a capability most processes lack; its /proc name does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

namespace {

// The six characters a temporary name ends with, as mkstemp draws them; false (errno set)
// when the kernel gives no random bytes.
bool RandomNameEnd(char* out) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes)) return false;
    for (size_t k = 0; k < sizeof bytes; ++k) out[k] = kLetters[bytes[k] % (sizeof kLetters - 1)];
    return true;
}

}  // namespace

int NameUnnamedFile(int& fd, const std::string& directory, std::string& path) {
    const std::string dir = TemporaryDirectory(directory);
    std::string name = dir + "/QMfXXXXXX";
    // A temporary name is the owner's alone, as mkstemp makes it.
    if (fchmod(fd, 0600) != 0) return errno;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        error = RandomNameEnd(&name[name.size() - 6]) ? LinkUnnamedFile(fd, name.c_str()) : errno;
    }
    if (error == 0) {
        path = name;
        return 0;
    }
    if (error == EEXIST) return error;
    // The system will not link it: its content goes into a named file instead.
    int copy = -1;
    std::string copied;
    if ((error = CreateTempFileOpen(dir, copied, copy)) != 0) return error;
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (lseek(fd, 0, SEEK_SET) != 0 || (error = CopyContent(fd, copy)) != 0 ||
        lseek(copy, position, SEEK_SET) < 0) {
        if (error == 0) error = errno;
        lseek(fd, position, SEEK_SET);
        close(copy);
        unlink(copied.c_str());
        return error;
    }
    close(fd);
    fd = copy;
    path = copied;
    return 0;
}

int CreateTempFile(const std::string& directory, std::string& path) {
    int fd = -1;
    const int error = CreateTempFileOpen(directory, path, fd);
    if (error == 0) close(fd);
    return error;
}

int MoveFileIfAbsent(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int ReplaceFile(const char* from, const char* to, bool keepTarget) {
    struct stat source {};
    if (lstat(from, &source) != 0) return errno;
    struct stat target {};
    const bool targetFound = lstat(to, &target) == 0;
    const bool keep =
        keepTarget && targetFound && S_ISREG(target.st_mode) && S_ISREG(source.st_mode);
    // A file new to its place gets the mode a create would give it, not a temporary file's.
    const bool fresh = keepTarget && !targetFound && S_ISREG(source.st_mode);
    if (rename(from, to) == 0) {
        // Until then it had the narrower mode of its own; a failure here leaves it so.
        if (fresh) fchmodat(AT_FDCWD, to, NewFileMode(), 0);
        if (keep) {
            // The file moved is ours to change; a failure here leaves it with its own rights.
            if (fchmodat(AT_FDCWD, to, target.st_mode & 07777, 0) == 0 &&
                fchownat(AT_FDCWD, to, target.st_uid, target.st_gid, AT_SYMLINK_NOFOLLOW) != 0) {
                [[maybe_unused]] const int ignored = fchownat(AT_FDCWD, to, static_cast<uid_t>(-1),
                                                              target.st_gid, AT_SYMLINK_NOFOLLOW);
            }
        }
        return 0;
    }
    if (errno != EXDEV) return errno;
    if (!S_ISREG(source.st_mode)) return EXDEV;
    const mode_t mode = keep ? target.st_mode : fresh ? NewFileMode() : source.st_mode;
    const int error = CopyIntoPlace(from, to, mode & 07777, keep ? &target : nullptr);
    if (error != 0) return error;
    // The target holds the content now; a source that cannot be removed costs no data.
    unlink(from);
    return 0;
}

int CopyFile(const char* from, const char* to) {
    struct stat source {};
    if (stat(from, &source) != 0) return errno;
    if (!S_ISREG(source.st_mode)) return EINVAL;
    return CopyIntoPlace(from, to, source.st_mode & 07777, nullptr);
}

struct DirectorySearch {
    DIR* dir;
};

DirectorySearch* OpenDirectorySearch(const char* directory, int& error) {
    DIR* dir = opendir(directory);
    if (!dir) {
        error = errno;
        return nullptr;
    }
    error = 0;
    return new DirectorySearch{dir};
}

bool NextDirectoryEntry(DirectorySearch* search, std::string& name) {
    if (!search) return false;
    const dirent* entry = readdir(search->dir);
    if (!entry) return false;
    name = entry->d_name;
    return true;
}

int CloseDirectorySearch(DirectorySearch* search) {
    if (!search) return 0;
    const int rc = closedir(search->dir);
    const int error = rc == 0 ? 0 : errno;
    delete search;
    return error;
}

int GetModificationTime(const char* path, int64_t& seconds) {
    struct stat st {};
    if (stat(path, &st) != 0) return errno;
    seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    return 0;
}

int SetFileTimes(const char* path, int64_t seconds) {
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    if (utimensat(AT_FDCWD, path, times, 0) != 0) return errno;
    return 0;
}

int GetCurrentDirectory(std::string& directory) {
    std::vector<char> buffer(256);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return errno;
        buffer.resize(buffer.size() * 2);
    }
    directory = buffer.data();
    return 0;
}

int WalkDirectoryBelow(const char* root, const std::string& relative, bool create) {
    int fd = open(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    size_t at = 0;
    while (error == 0 && at < relative.size()) {
        size_t end = relative.find('/', at);
        if (end == std::string::npos) end = relative.size();
        const std::string part = relative.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int next = openat(fd, part.c_str(), kFlags);
        if (next < 0 && errno == ENOENT && create) {
            // A directory made meanwhile by another is as good as made.
            if (mkdirat(fd, part.c_str(), 0777) == 0 || errno == EEXIST) {
                next = openat(fd, part.c_str(), kFlags);
            }
        }
        if (next < 0) {
            error = errno;
            // O_NOFOLLOW with O_DIRECTORY answers ENOTDIR for a link on some systems: say what
            // the component really is.
            struct stat st {};
            if (fstatat(fd, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
                error = ELOOP;
            }
        }
        close(fd);
        fd = next;
    }
    if (fd >= 0) close(fd);
    return error;
}

}  // namespace posixfs
