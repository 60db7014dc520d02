#pragma once
// What the file, path and compression tests share: a scratch directory removed afterwards,
// whole-file reads and writes, an environment variable set for one scope, a disk that refuses
// large files, and a way to run a check as an unprivileged user (tests run as root, where mode
// bits do not stop access).

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace test_files {

// A fresh directory under `parent` (the system's temporary folder by default).
class TempDirectory {
public:
    explicit TempDirectory(
        const std::string& parent = std::filesystem::temp_directory_path().string()) {
        std::string pattern = parent + "/vlmx-test-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
        // Let an unprivileged child reach files inside when a test asks for that.
        chmod(path.c_str(), 0755);
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* variable, std::optional<std::string> value) : name(variable) {
        if (const char* old = std::getenv(variable)) saved = old;
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    ~ScopedEnv() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

// Refuses, for its lifetime, every write past that many bytes of a file (EFBIG, with SIGXFSZ
// ignored), as a full disk refuses them; the limit and the signal's handling before come back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept);
        rlimit small = kept;
        small.rlim_cur = bytes;
        keptSignal = signal(SIGXFSZ, SIG_IGN);
        set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &kept);
        signal(SIGXFSZ, keptSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool IsSet() const { return set; }

private:
    rlimit kept{};
    void (*keptSignal)(int) = SIG_DFL;
    bool set = false;
};

// The process's umask set for the life of the object, the one before put back after: a test
// of modes never leans on the umask it was started with.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous(umask(mask)) {}
    ~ScopedUmask() { umask(previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous;
};

inline mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Runs check where mode bits are obeyed: directly for an ordinary user; as root (for whom they
// are not) in a child process that drops to user nobody. True when check returned true.
inline bool RunUnprivileged(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return false;
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs work(0) to work(n - 1) in n child processes that start together (each waits until all
// are forked); an element of the answer is true when that child's work returned true. Only
// for a parent without other threads: a fork copies the locks they hold (the allocator's too),
// held, and a child could wait on them forever.
inline std::vector<bool> RunInChildren(int n, const std::function<bool(int)>& work) {
    int gate[2];
    if (pipe(gate) != 0) return std::vector<bool>(size_t(n), false);
    std::vector<pid_t> children;
    for (int i = 0; i < n; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(gate[1]);
            char ignored = 0;
            // The gate opens when the parent closes its end: the read then ends.
            while (read(gate[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            _exit(work(i) ? 0 : 1);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);
    std::vector<bool> done;
    for (const pid_t child : children) {
        int status = 0;
        done.push_back(child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0);
    }
    return done;
}

}  // namespace test_files

#define SKIP_UNLESS_MODE_BITS_CAN_BE_TESTED()                                                \
    if (geteuid() == 0 && !getpwnam("nobody"))                                               \
    GTEST_SKIP() << "running as root without a user nobody to drop to: mode bits would not " \
                    "stop root"
