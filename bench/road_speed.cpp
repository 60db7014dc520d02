// The file road end to end, whole process against whole process, beside svn over svnserve in
// the same run. The stand-in program (vlmx-testserver) and svnserve on loopback are seeded
// with the same trees; each piece of work is one client process on each side, exec'd for
// every run (start, connect, log in, the operation, disconnect, exit):
//   get of N files of 1 KB          bench_road_client get-repo   beside  svn export
//   check-out of the same files     bench_road_client checkout   beside  svn checkout
//   check-in of them all changed    bench_road_client checkin    beside  svn commit
//   get of 1,000 files of 10 KB     bench_road_client get-repo   beside  svn export
//   get of one large file           bench_road_client get-file   beside  svn export
// for N in --files (100, 1,000, 10,000 and 100,000), and one core's libcrypto RC4 over as
// many bytes as each large file, in the same runs. The order of the two sides alternates run
// by run and the page cache is settled (sync) before every client run. Each client runs from a
// small launcher process started first, so the peak resident size the kernel reports for it
// is the client's own; its CPU (user + sys, all threads) comes from wait4, the servers' from
// /proc around the run. Every figure is the median of the runs; each ratio is printed with its
// goal.
//
//   bench_road_speed [--runs N] [--files N,N,...] [--large MIB,MIB,...] [--only files,small,large]
//                    [--sides both|library]
//
// --sides library seeds and starts the stand-in alone and runs the library's client alone, for
// rows whose svn side would take too long to seed (one folder of 100,000 files): it prints the
// library's figures and the goals that need no svn run, and leaves the ratios against svn out.
//
// bench/run installs svn (scripts/packages/bench.txt) and runs this from the release build.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/RoadBench.h"
#include "core/crypto/COVCrypt.h"

#ifndef VLMX_TESTSERVER_PROGRAM
#define VLMX_TESTSERVER_PROGRAM "vlmx-testserver"
#endif
#ifndef VLMX_ROAD_CLIENT_PROGRAM
#define VLMX_ROAD_CLIENT_PROGRAM "bench_road_client"
#endif

namespace fs = std::filesystem;
using namespace road_bench;

namespace {

constexpr size_t kPiece = 8192;
constexpr size_t kCipherBuffer = 1u << 20;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What a failed run must not leave behind: the processes it started and its scratch folder.
struct Leftovers {
    std::vector<pid_t> processes;
    std::string scratch;
    void Clear() {
        for (const pid_t pid : processes) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        processes.clear();
        std::error_code ignored;
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
        scratch.clear();
    }
} leftovers;

[[noreturn]] void Fail(const std::string& text) {
    std::fprintf(stderr, "bench_road_speed: %s\n", text.c_str());
    leftovers.Clear();
    std::exit(1);
}

// ---- Content -----------------------------------------------------------------------------

// Bytes that do not compress, different for each (file, generation), so the transfer pays the
// whole body and a change touches every byte.
void FillContent(char* out, size_t n, uint64_t seed) {
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t k = 0; k < n; ++k) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        out[k] = char(state >> 56);
    }
}

void WriteContent(const std::string& path, size_t size, uint64_t seed) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) Fail("cannot write " + path);
    std::vector<char> chunk(std::min<size_t>(size, 4u << 20));
    for (size_t done = 0; done < size;) {
        const size_t n = std::min(chunk.size(), size - done);
        FillContent(chunk.data(), n, seed + done);
        if (write(fd, chunk.data(), n) != ssize_t(n)) Fail("cannot write " + path);
        done += n;
    }
    close(fd);
}

std::string FileName(size_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "f%06zu.bin", k);
    return name;
}

struct Tree {
    std::string repository;  // below the mainline
    size_t files = 0;
    size_t bytes = 0;  // of each file
};

void WriteTree(const std::string& directory, const Tree& tree, uint64_t generation) {
    fs::create_directories(directory);
    for (size_t k = 0; k < tree.files; ++k) {
        const std::string path = directory + "/" + FileName(k);
        // A check-in leaves its files read-only; the change writes them anyway.
        chmod(path.c_str(), 0644);
        WriteContent(path, tree.bytes, (generation << 32) + k * 7919 + tree.bytes);
    }
}

std::string ReadFile(const std::string& path) {
    std::string bytes;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return "(missing)";
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, n);
    std::fclose(in);
    return bytes;
}

// The regular files of a folder (hidden names aside), or those with any of the mode bits.
size_t CountFiles(const std::string& directory, mode_t bits = 0) {
    size_t n = 0;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, missing)) {
        struct stat st {};
        if (entry.path().filename().string()[0] == '.' || stat(entry.path().c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode)) {
            continue;
        }
        if (bits == 0 || (st.st_mode & bits)) ++n;
    }
    return n;
}

// ---- Processes ---------------------------------------------------------------------------

// A finished client process as the kernel accounts for it.
struct Outcome {
    int32_t ok = 0;
    double wall = 0;     // from before the fork to the reaping
    double cpu = 0;      // user + sys of every thread
    double peakMiB = 0;  // peak resident size
};

void WriteAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = write(fd, p, n);
        if (w <= 0) Fail("the launcher's pipe broke");
        p += w;
        n -= size_t(w);
    }
}

bool ReadAll(int fd, void* data, size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

// Starts a program with standard input and output on /dev/null (standard error stays, so a
// failure says why).
pid_t Spawn(const std::vector<std::string>& argv, int outFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(outFd >= 0 ? outFd : null, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The process every client run starts from. A child's peak resident size counts the pages of
// the process it was forked from, up to its exec; forked from this small process before the
// driver seeded anything, a client's figure is its own.
class Launcher {
public:
    void Start() {
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) Fail("socketpair failed");
        std::fflush(nullptr);
        pid = fork();
        if (pid < 0) Fail("fork failed");
        if (pid == 0) {
            close(fds[0]);
            Serve(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        fd = fds[0];
        leftovers.processes.push_back(pid);
    }

    Outcome Run(const std::vector<std::string>& argv) {
        const uint32_t count = uint32_t(argv.size());
        WriteAll(fd, &count, sizeof count);
        for (const std::string& a : argv) {
            const uint32_t n = uint32_t(a.size());
            WriteAll(fd, &n, sizeof n);
            WriteAll(fd, a.data(), n);
        }
        Outcome out;
        if (!ReadAll(fd, &out, sizeof out)) Fail("the launcher stopped");
        return out;
    }

private:
    static void Serve(int fd) {
        for (;;) {
            uint32_t count = 0;
            if (!ReadAll(fd, &count, sizeof count)) return;
            std::vector<std::string> argv(count);
            for (std::string& a : argv) {
                uint32_t n = 0;
                if (!ReadAll(fd, &n, sizeof n)) return;
                a.resize(n);
                if (!ReadAll(fd, a.data(), n)) return;
            }
            const auto start = Clock::now();
            const pid_t child = Spawn(argv);
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            Outcome out;
            out.wall = Seconds(start);
            out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            out.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            out.peakMiB = double(usage.ru_maxrss) / 1024.0;
            WriteAll(fd, &out, sizeof out);
        }
    }

    pid_t pid = -1;
    int fd = -1;
} launcher;

// Runs a program to its end, from the driver itself (seeding, checks): not a figure.
void MustRun(const std::vector<std::string>& argv) {
    const pid_t pid = Spawn(argv);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("failed: " + argv[0] + " " + (argv.size() > 1 ? argv[1] : ""));
    }
}

uint16_t FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Fail("no free port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

bool Listening(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

struct Server {
    pid_t pid = -1;
    uint16_t port = 0;
    // User + sys of every thread so far (the stand-in's threads, svnserve's with --threads).
    double Cpu() const {
        FILE* in = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
        if (!in) return 0;
        char line[1024] = {};
        const bool got = std::fgets(line, sizeof line, in) != nullptr;
        std::fclose(in);
        const char* after = got ? std::strrchr(line, ')') : nullptr;
        unsigned long long utime = 0, stime = 0;
        // After the name: state and fields 4 to 13, then utime and stime.
        if (!after ||
            std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                        &stime) != 2) {
            return 0;
        }
        return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::erase(leftovers.processes, pid);
        pid = -1;
    }
};

// The stand-in program on the seed; it prints the port it took.
Server StartStandIn(const std::string& program, const std::string& seed) {
    int fds[2];
    if (pipe(fds) != 0) Fail("pipe failed");
    Server server;
    server.pid = Spawn({program, "--port", "0", "--seed", seed}, fds[1]);
    leftovers.processes.push_back(server.pid);
    close(fds[1]);
    std::string line;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    const size_t colon = line.rfind(':');
    if (colon == std::string::npos) Fail("the stand-in did not start: " + program);
    server.port = uint16_t(std::atoi(line.c_str() + colon + 1));
    return server;
}

// svnserve in one process with a thread per connection, so its CPU is all in /proc/PID.
Server StartSvnserve(const std::string& root) {
    Server server;
    server.port = FreePort();
    server.pid = Spawn({"svnserve", "-d", "--foreground", "--threads", "--listen-host", "127.0.0.1",
                        "--listen-port", std::to_string(server.port), "-r", root});
    leftovers.processes.push_back(server.pid);
    for (int k = 0; k < 500 && !Listening(server.port); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Listening(server.port)) Fail("svnserve did not start");
    return server;
}

// A repository for svnserve at root holding the seed's mainline folder; returns svn and the
// options every svn run takes.
std::vector<std::string> SeedSvn(const std::string& root, const std::string& config,
                                 const std::string& mainlineDir) {
    MustRun({"svnadmin", "create", root});
    {
        // svn logs in as the library does: the same user and password, no anonymous access.
        FILE* conf = std::fopen((root + "/conf/svnserve.conf").c_str(), "w");
        FILE* users = std::fopen((root + "/conf/passwd").c_str(), "w");
        if (!conf || !users) Fail("cannot write svnserve's configuration");
        std::fprintf(conf,
                     "[general]\nanon-access = none\nauth-access = write\n"
                     "password-db = passwd\n");
        std::fprintf(users, "[users]\n%s = %s\n", kUser, kPassword);
        std::fclose(conf);
        std::fclose(users);
    }
    fs::create_directories(config);
    const std::vector<std::string> svn = {
        "svn",        "-q",  "--non-interactive", "--config-dir", config, "--no-auth-cache",
        "--username", kUser, "--password",        kPassword};
    std::vector<std::string> import = svn;
    import.insert(import.end(),
                  {"import", "-m", "seed", mainlineDir, "file://" + root + "/" + kMainline});
    MustRun(import);
    return svn;
}

// ---- RC4 ---------------------------------------------------------------------------------

// MB/s (10^6 bytes a second) of one core's libcrypto RC4, as the library calls it, over total
// bytes crypted in place in 8 KiB pieces through a buffer of 1 MiB, as the wire's pieces pass
// through a cache-sized buffer.
double Rc4Rate(size_t total) {
    static const uint8_t key[4] = {0x12, 0x34, 0x56, 0x78};
    std::vector<uint8_t> buffer(kCipherBuffer, 'x');
    COVCrypt crypt;
    crypt.Rc4KeySchedule(key, sizeof key);
    const auto start = Clock::now();
    for (size_t done = 0; done < total; done += buffer.size()) {
        for (size_t at = 0; at < buffer.size(); at += kPiece) {
            crypt.Rc4CryptBytes(buffer.data() + at, uint32_t(kPiece));
        }
    }
    return double(total) / Seconds(start) / 1e6;
}

// ---- The figures -------------------------------------------------------------------------

// The runs of one side of one row.
struct Side {
    std::vector<double> wall, cpu, peakMiB, serverCpu;
    double Wall() const { return Median(wall); }
    double Cpu() const { return Median(cpu); }
    double Peak() const { return Median(peakMiB); }
    double ServerCpu() const { return Median(serverCpu); }
};

struct Row {
    std::string work;
    size_t files = 0;
    Side library, svn;
};

// One client run on one side: sync first, then the process, with the server's CPU around it.
void Measure(Side& side, const Server& server, const std::vector<std::string>& argv,
             const std::string& what) {
    sync();
    const double before = server.Cpu();
    const Outcome out = launcher.Run(argv);
    const double serverCpu = server.Cpu() - before;
    if (!out.ok) Fail(what + " failed");
    side.wall.push_back(out.wall);
    side.cpu.push_back(out.cpu);
    side.peakMiB.push_back(out.peakMiB);
    side.serverCpu.push_back(serverCpu);
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT met";
}

std::string Thousands(size_t n) {
    std::string digits = std::to_string(n);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
    return digits;
}

// The table's head, with svn's columns and the ratios or (the library alone) without them.
void PrintHead(bool svn) {
    if (!svn) {
        std::printf("\n  %-24s | %-35s | %s\n", "", "library (bench_road_client)", "library");
        std::printf("  %-24s | %8s %8s %8s %8s | %s\n", "work", "wall s", "cpu s", "RSS MiB",
                    "srv cpu", "per file");
        return;
    }
    std::printf("\n  %-24s | %-35s | %-35s | %-11s | %s\n", "", "library (bench_road_client)",
                "svn (against svnserve)", "lib / svn", "library");
    std::printf("  %-24s | %8s %8s %8s %8s | %8s %8s %8s %8s | %5s %5s | %s\n", "work", "wall s",
                "cpu s", "RSS MiB", "srv cpu", "wall s", "cpu s", "RSS MiB", "srv cpu", "wall",
                "cpu", "per file");
}

void PrintRow(const Row& row, bool svn) {
    const Side& l = row.library;
    const Side& s = row.svn;
    std::string perFile;
    if (row.files > 1) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f us", l.Wall() / double(row.files) * 1e6);
        perFile = text;
    }
    if (!svn) {
        std::printf("  %-24s | %8.3f %8.3f %8.1f %8.3f | %s\n", row.work.c_str(), l.Wall(), l.Cpu(),
                    l.Peak(), l.ServerCpu(), perFile.c_str());
        return;
    }
    std::printf("  %-24s | %8.3f %8.3f %8.1f %8.3f | %8.3f %8.3f %8.1f %8.3f | %5.2f %5.2f | %s\n",
                row.work.c_str(), l.Wall(), l.Cpu(), l.Peak(), l.ServerCpu(), s.Wall(), s.Cpu(),
                s.Peak(), s.ServerCpu(), l.Wall() / s.Wall(), l.Cpu() / s.Cpu(), perFile.c_str());
}

void PrintGoal(const std::string& what, double value, const char* relation, double goal) {
    const bool met = std::strcmp(relation, "<") == 0    ? value < goal
                     : std::strcmp(relation, "<=") == 0 ? value <= goal
                                                        : value >= goal;
    std::printf("  %-68s %8.2f   %s %.2f  %s\n", what.c_str(), value, relation, goal, Verdict(met));
}

struct Options {
    int runs = 5;
    std::vector<size_t> files = {100, 1000, 10000, 100000};
    std::vector<size_t> largeMiB = {256, 1024};
    std::string only = "files,small,large";
    bool svn = true;  // --sides both; false with --sides library
    bool Wants(const char* group) const {
        const std::string list = "," + only + ",";
        return list.find("," + std::string(group) + ",") != std::string::npos;
    }
};

std::vector<size_t> ParseList(const char* text) {
    std::vector<size_t> values;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        values.push_back(size_t(std::strtoul(p, &end, 10)));
        if (end == p) return {};
        p = *end == ',' ? end + 1 : end;
    }
    return values;
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: bench_road_speed [--runs N (default 5)] [--files N,N,... (default "
                 "100,1000,10000,100000)]\n"
                 "         [--large MIB,MIB,... (1 to 4095, default 256,1024)] [--only "
                 "files,small,large]\n"
                 "         [--sides both|library (default both)]\n");
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (k + 1 >= argc) Usage();
        const char* value = argv[++k];
        if (arg == "--runs") {
            options.runs = std::atoi(value);
        } else if (arg == "--files") {
            options.files = ParseList(value);
        } else if (arg == "--large") {
            options.largeMiB = ParseList(value);
        } else if (arg == "--only") {
            options.only = value;
        } else if (arg == "--sides") {
            if (std::strcmp(value, "both") != 0 && std::strcmp(value, "library") != 0) Usage();
            options.svn = std::strcmp(value, "both") == 0;
        } else {
            Usage();
        }
    }
    const bool sizesOk = std::none_of(options.files.begin(), options.files.end(),
                                      [](size_t n) { return n == 0 || n > 999999; }) &&
                         std::none_of(options.largeMiB.begin(), options.largeMiB.end(),
                                      [](size_t n) { return n == 0 || n >= 4096; });
    if (options.runs < 1 || !sizesOk) Usage();
    return options;
}

// What the driver needs to run both sides of one piece of work.
struct Sides {
    const Server& standIn;
    const Server& svnserve;
    std::string client;            // the library's client program
    std::string svnUrl;            // ending in "/"
    std::vector<std::string> svn;  // svn and the options every svn run takes; empty: no svn side

    bool WithSvn() const { return !svn.empty(); }
    std::vector<std::string> Lib(std::initializer_list<std::string> args) const {
        std::vector<std::string> argv{client, std::to_string(standIn.port)};
        argv.insert(argv.end(), args);
        return argv;
    }
    std::vector<std::string> Svn(std::initializer_list<std::string> args) const {
        std::vector<std::string> argv = svn;
        argv.insert(argv.end(), args);
        return argv;
    }
    // Both sides in the run's order: the library first in odd runs, svn first in even ones.
    void Pair(int run, Row& row, const std::vector<std::string>& lib,
              const std::vector<std::string>& theirs, const std::string& what) const {
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (run % 2 == 1)) {
                Measure(row.library, standIn, lib, "the library's " + what);
            } else if (WithSvn()) {
                Measure(row.svn, svnserve, theirs, "svn's " + what);
            }
        }
    }
    // A get of the tree into mine and an export into theirs, checked and removed again: every
    // file of a tree of many, the one file of a tree of one (get-file).
    void Get(int run, Row& row, const Tree& tree, const std::string& mine,
             const std::string& theirs) const {
        const std::string repository = std::string(kMainline) + "/" + tree.repository;
        const bool one = tree.files == 1;
        row.files = tree.files;
        Pair(run, row,
             one ? Lib({"get-file", repository, mine, FileName(0)})
                 : Lib({"get-repo", repository, mine}),
             Svn({"export", svnUrl + tree.repository, theirs}), "get");
        std::error_code missing;
        if (one ? fs::file_size(mine + "/" + FileName(0), missing) != tree.bytes
                : CountFiles(mine) != tree.files) {
            Fail("the get did not place every file whole");
        }
        fs::remove_all(mine);
        fs::remove_all(theirs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    signal(SIGPIPE, SIG_IGN);

    std::string scratch = (fs::temp_directory_path() / "vlmx-bench-XXXXXX").string();
    if (!mkdtemp(scratch.data())) Fail("no scratch folder");
    leftovers.scratch = scratch;
    // Neither side reads the user's own settings.
    setenv("VLMX_CONFIG", (scratch + "/vlmx-settings").c_str(), 1);
    launcher.Start();

    std::vector<Tree> fileTrees;
    if (options.Wants("files")) {
        for (size_t n : options.files) fileTrees.push_back({"t" + std::to_string(n), n, 1024});
    }
    std::vector<Tree> smallTrees;
    if (options.Wants("small")) smallTrees.push_back({"s1000", 1000, 10 * 1024});
    std::vector<Tree> largeTrees;
    if (options.Wants("large")) {
        for (size_t mib : options.largeMiB) {
            largeTrees.push_back({"L" + std::to_string(mib), 1, mib << 20});
        }
    }

    std::printf("Seeding in %s ...\n", scratch.c_str());
    std::fflush(stdout);
    // One seed for both servers: the stand-in reads seed/repository/<mainline>/..., svn
    // imports the same folder.
    const std::string seed = scratch + "/seed";
    const std::string mainlineDir = seed + "/repository/" + kMainline;
    for (const std::vector<Tree>* trees : {&fileTrees, &smallTrees, &largeTrees}) {
        for (const Tree& tree : *trees) WriteTree(mainlineDir + "/" + tree.repository, tree, 0);
    }
    {
        FILE* users = std::fopen((seed + "/users").c_str(), "w");
        if (!users) Fail("cannot write the users");
        std::fprintf(users, "%s:%s\n", kUser, kPassword);
        std::fclose(users);
    }
    const std::string svnRoot = scratch + "/svnroot";
    const std::vector<std::string> svn =
        options.svn ? SeedSvn(svnRoot, scratch + "/svn-config", mainlineDir)
                    : std::vector<std::string>{};

    // VLMX_BENCH_STANDIN and VLMX_BENCH_CLIENT name other builds of the two programs, to set
    // two builds side by side.
    const char* otherStandIn = std::getenv("VLMX_BENCH_STANDIN");
    const char* otherClient = std::getenv("VLMX_BENCH_CLIENT");
    Server standIn =
        StartStandIn(otherStandIn && *otherStandIn ? otherStandIn : VLMX_TESTSERVER_PROGRAM, seed);
    Server svnserve = options.svn ? StartSvnserve(svnRoot) : Server{};
    const Sides sides{
        standIn, svnserve, otherClient && *otherClient ? otherClient : VLMX_ROAD_CLIENT_PROGRAM,
        "svn://127.0.0.1:" + std::to_string(svnserve.port) + "/" + kMainline + "/", svn};
    const std::string work = scratch + "/work";
    fs::create_directories(work);

    std::vector<Row> gets(fileTrees.size()), checkouts(fileTrees.size()),
        checkins(fileTrees.size()), smalls(smallTrees.size()), larges(largeTrees.size());
    std::vector<std::vector<double>> rc4(largeTrees.size());
    for (int run = 1; run <= options.runs; ++run) {
        if (options.svn) {
            std::printf("run %d of %d (%s first)\n", run, options.runs,
                        run % 2 ? "the library" : "svn");
        } else {
            std::printf("run %d of %d (the library alone)\n", run, options.runs);
        }
        std::fflush(stdout);
        for (size_t t = 0; t < fileTrees.size(); ++t) {
            const Tree& tree = fileTrees[t];
            const std::string repository = std::string(kMainline) + "/" + tree.repository;
            const std::string count = Thousands(tree.files);
            const std::string mine = work + "/lib-" + tree.repository;
            const std::string theirs = work + "/svn-" + tree.repository;
            fs::remove_all(mine);
            fs::remove_all(theirs);

            gets[t].work = "get " + count;
            sides.Get(run, gets[t], tree, mine, theirs);

            checkouts[t].work = "check-out " + count;
            checkouts[t].files = tree.files;
            sides.Pair(run, checkouts[t], sides.Lib({"checkout", repository, mine}),
                       sides.Svn({"checkout", sides.svnUrl + tree.repository, theirs}),
                       "check-out");
            if (CountFiles(mine) != tree.files) Fail("the check-out did not place every file");

            // The same change on both sides: new content for every file.
            WriteTree(mine, tree, uint64_t(run));
            if (options.svn) WriteTree(theirs, tree, uint64_t(run));
            checkins[t].work = "check-in " + count;
            checkins[t].files = tree.files;
            sides.Pair(run, checkins[t], sides.Lib({"checkin", repository, mine + "/*"}),
                       sides.Svn({"commit", "-m", "change", theirs}), "check-in");
            // A checked-in file is left read-only, and the server holds the changed bytes.
            if (CountFiles(mine, S_IWUSR) != 0) Fail("the check-in left files writable");
            const std::string last = FileName(tree.files - 1);
            const std::string back = work + "/verify";
            fs::remove_all(back);
            if (!launcher.Run(sides.Lib({"get-file", repository, back, last})).ok ||
                ReadFile(back + "/" + last) != ReadFile(mine + "/" + last)) {
                Fail("the server does not hold what was checked in");
            }
            fs::remove_all(back);
            fs::remove_all(mine);
            fs::remove_all(theirs);
        }
        for (size_t t = 0; t < smallTrees.size(); ++t) {
            const Tree& tree = smallTrees[t];
            smalls[t].work = "get 1,000 x 10 KB";
            sides.Get(run, smalls[t], tree, work + "/lib-" + tree.repository,
                      work + "/svn-" + tree.repository);
        }
        for (size_t t = 0; t < largeTrees.size(); ++t) {
            const Tree& tree = largeTrees[t];
            larges[t].work = "get 1 x " + std::to_string(tree.bytes >> 20) + " MiB";
            sides.Get(run, larges[t], tree, work + "/lib-" + tree.repository,
                      work + "/svn-" + tree.repository);
            rc4[t].push_back(Rc4Rate(tree.bytes));
        }
    }
    standIn.Stop();
    svnserve.Stop();
    leftovers.Clear();

    const char* fewRuns = options.runs < 5 ? " (fewer than 5: indicative only)" : "";
    if (options.svn) {
        std::printf(
            "\nMedians of %d runs%s. Each side is a whole client process (start, connect, log in, "
            "the operation, disconnect, exit), the order alternating run by run, after a sync; "
            "cpu is the client's user + sys (all threads), srv cpu the server's over the same "
            "run; the stand-in and svnserve (--threads) on 127.0.0.1.\n",
            options.runs, fewRuns);
    } else {
        std::printf(
            "\nMedians of %d runs%s, the library's side alone (--sides library): svn was "
            "neither seeded nor run, so the ratios against svn are left out. Each run is a whole "
            "client process (start, connect, log in, the operation, disconnect, exit), after a "
            "sync; cpu is the client's user + sys (all threads), srv cpu the stand-in's over the "
            "same run, on 127.0.0.1.\n",
            options.runs, fewRuns);
    }
    PrintHead(options.svn);
    for (const std::vector<Row>* rows : {&gets, &checkouts, &checkins, &smalls, &larges}) {
        for (const Row& row : *rows) PrintRow(row, options.svn);
    }

    std::printf("\nGoals:\n");
    const auto find = [&](const std::vector<Row>& rows, size_t files) -> const Row* {
        for (const Row& row : rows) {
            if (row.files == files) return &row;
        }
        return nullptr;
    };
    // The per-file goal is set at 100,000 files; run alone, the library is held to it at the
    // largest count it ran, whichever that is.
    const size_t most = options.svn || options.files.empty()
                            ? 100000
                            : *std::max_element(options.files.begin(), options.files.end());
    for (const std::vector<Row>* rows : {&gets, &checkouts, &checkins}) {
        const Row* at1000 = find(*rows, 1000);
        const Row* atMost = most > 1000 ? find(*rows, most) : nullptr;
        if (!at1000 || !atMost) continue;
        const double ratio =
            (atMost->library.Wall() / double(most)) / (at1000->library.Wall() / 1000);
        const std::string kind = at1000->work.substr(0, at1000->work.find(' '));
        PrintGoal("per-file time of " + kind + ", " + Thousands(most) + " files / 1,000 files",
                  ratio, "<=", 1.2);
    }
    if (options.svn) {
        if (const Row* row = find(checkouts, 10000)) {
            PrintGoal("check-out of 10,000 files, library / svn checkout (wall)",
                      row->library.Wall() / row->svn.Wall(), "<=", 0.15);
        }
        for (const Row& row : smalls) {
            PrintGoal(row.work + ", library / svn export (wall)",
                      row.library.Wall() / row.svn.Wall(), "<=", 0.45);
        }
        if (const Row* row = find(gets, 10000)) {
            PrintGoal("get 10,000 x 1 KB, library / svn export (wall)",
                      row->library.Wall() / row->svn.Wall(), "<=", 0.45);
        }
    }
    for (size_t t = 0; t < larges.size(); ++t) {
        const Row& row = larges[t];
        const double rate = double(largeTrees[t].bytes) / row.library.Wall() / 1e6;
        const double cipher = Median(rc4[t]);
        char theirs[48] = "";
        if (options.svn) {
            std::snprintf(theirs, sizeof theirs, " (svn %.0f MB/s)",
                          double(largeTrees[t].bytes) / row.svn.Wall() / 1e6);
        }
        char what[128];
        std::snprintf(what, sizeof what, "%s: %.0f MB/s against RC4's %.0f MB/s%s, library / RC4",
                      row.work.c_str(), rate, cipher, theirs);
        PrintGoal(what, rate / cipher, ">=", 0.90);
    }
    for (const std::vector<Row>* rows : {&gets, &checkouts, &checkins}) {
        if (const Row* row = find(*rows, 100000)) {
            PrintGoal(row->work + ", library's peak RSS (MiB)", row->library.Peak(), "<", 48);
        }
    }
    if (!options.svn) {
        std::printf("  (the goals against svn are left out: --sides library runs no svn)\n");
        return 0;
    }
    for (const Row& row : checkins) {
        PrintGoal(row.work + ", client CPU, library / svn commit",
                  row.library.Cpu() / row.svn.Cpu(), "<=", 0.10);
    }
    return 0;
}
