// The file road end to end, as a user meets it, beside svn over svnserve in the same run: the
// stand-in program (vlmx-testserver, its own process) and svnserve on loopback are seeded with
// the same trees, and each piece of work is timed through the C interface and through the svn
// client in turn, run after run:
//   (a) get of 1,000 files of 10 KB      vlmx_get_repo    beside  svn export
//   (b) get of 10,000 files of 1 KB      vlmx_get_repo    beside  svn export
//   (c) get of one large file            vlmx_get_file    beside  svn export
//   check-out of 100 and 1,000 files     vlmx_checkout *
//   check-in of the same files changed   vlmx_checkin *   beside  svn commit of the same change
// and one core's RC4 over as many bytes as the large file (libcrypto, as the library calls it,
// and the old byte loop). Each library operation runs in a child process of its own, after
// its connect, so the peak resident size reported is the client's alone. Every figure is the
// median of the runs; each ratio is printed against its goal.
//
//   bench_road_speed [--file-mib N] [--runs N] [--only a,b,c,co]
//
// bench/run installs svn (bench/packages.txt) and runs this from the release build.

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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "api/c/vlmx.h"
#include "core/crypto/COVCrypt.h"
#include "platform/SettingsStore.h"

#ifndef VLMX_TESTSERVER_PROGRAM
#define VLMX_TESTSERVER_PROGRAM "vlmx-testserver"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainline = "Bench";
constexpr const char* kUser = "ann";
constexpr const char* kPassword = "pw-ann";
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

// What a failed run must not leave behind: the servers it started and its scratch folder.
struct Leftovers {
    std::vector<pid_t> servers;
    std::string scratch;
    void Clear() {
        for (const pid_t pid : servers) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        servers.clear();
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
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

// A file of the tree: its name and the seed of its content.
std::string FileName(size_t k) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05zu.bin", k);
    return name;
}

struct Tree {
    std::string repository;  // below the mainline: "a", "b", ...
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

// The regular files of a folder (the hidden file aside), or those with any of the mode bits.
size_t CountFiles(const std::string& directory, mode_t bits = 0) {
    size_t n = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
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

struct Outcome {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;  // the child's peak resident size
};

int Spawn(const std::vector<std::string>& argv, int outFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(outFd >= 0 ? outFd : null, 1);
        if (outFd < 0) dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Runs a program to its end; its wall time includes its start, as a user waits for it.
Outcome RunProgram(const std::vector<std::string>& argv) {
    const auto start = Clock::now();
    const int pid = Spawn(argv);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome out;
    out.seconds = Seconds(start);
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return out;
}

void MustRun(const std::vector<std::string>& argv) {
    if (!RunProgram(argv).ok) Fail("failed: " + argv[0] + " " + (argv.size() > 1 ? argv[1] : ""));
}

// The connect and login of every client run: not in the operations' times.
std::vector<double> connectTimes;

// Runs work in a child process of its own, which connects to the stand-in first (timed apart)
// and times only the operation. The parent holds nothing large, so the child's peak resident
// size is the client's.
Outcome RunClient(uint16_t port, const std::function<int(VLMXContext&)>& operation) {
    int fds[2];
    if (pipe(fds) != 0) Fail("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        close(fds[0]);
        SettingsStore settings;  // in memory: the user's own settings play no part
        SettingsStore::SetCurrent(&settings);
        VLMXContext context{};
        context.size = sizeof context;
        context.cookie = -1;
        const auto connecting = Clock::now();
        int rc = vlmx_connect("127.0.0.1", port, kUser, kPassword, &context);
        double times[2] = {Seconds(connecting), -1};  // connect, operation
        double& seconds = times[1];
        context.mainline = kMainline;
        context.branch = kMainline;
        if (rc == VLMX_OK) {
            const auto start = Clock::now();
            rc = operation(context);
            seconds = Seconds(start);
        }
        if (rc != VLMX_OK) {
            char* text = vlmx_get_last_error(rc);
            std::fprintf(stderr, "bench_road_speed: the operation failed (%d): %s\n", rc,
                         text ? text : "");
            vlmx_free_string(text);
            seconds = -1;
        }
        vlmx_disconnect(&context);
        if (write(fds[1], times, sizeof times) != sizeof times) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    double times[2] = {-1, -1};
    const bool read = ::read(fds[0], times, sizeof times) == sizeof times;
    close(fds[0]);
    const double seconds = times[1];
    if (read) connectTimes.push_back(times[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome out;
    out.ok = read && seconds >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.seconds = seconds;
    out.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return out;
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
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::erase(leftovers.servers, pid);
        pid = -1;
    }
};

// The stand-in program on the seed; it prints the port it took.
Server StartStandIn(const std::string& program, const std::string& seed) {
    int fds[2];
    if (pipe(fds) != 0) Fail("pipe failed");
    Server server;
    server.pid = Spawn({program, "--port", "0", "--seed", seed}, fds[1]);
    leftovers.servers.push_back(server.pid);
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

Server StartSvnserve(const std::string& root) {
    Server server;
    server.port = FreePort();
    server.pid = Spawn({"svnserve", "-d", "--foreground", "--listen-host", "127.0.0.1",
                        "--listen-port", std::to_string(server.port), "-r", root});
    leftovers.servers.push_back(server.pid);
    for (int k = 0; k < 200 && !Listening(server.port); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Listening(server.port)) Fail("svnserve did not start");
    return server;
}

// ---- RC4 ---------------------------------------------------------------------------------

// The byte loop the library used before it took libcrypto's RC4: the yardstick.
struct ByteLoopRc4 {
    uint8_t s[256];
    uint8_t i = 0;
    uint8_t j = 0;
    ByteLoopRc4(const uint8_t* key, size_t n) {
        for (int k = 0; k < 256; ++k) s[k] = uint8_t(k);
        uint8_t t = 0;
        for (int k = 0; k < 256; ++k) {
            t = uint8_t(t + s[k] + key[k % n]);
            std::swap(s[k], s[t]);
        }
    }
    void Crypt(uint8_t* bytes, size_t n) {
        uint8_t x = i, y = j;
        for (size_t b = 0; b < n; ++b) {
            x = uint8_t(x + 1);
            y = uint8_t(y + s[x]);
            std::swap(s[x], s[y]);
            bytes[b] ^= s[uint8_t(s[x] + s[y])];
        }
        i = x;
        j = y;
    }
};

// MB/s (10^6 bytes a second) of total bytes crypted in place in 8 KiB pieces, through a
// buffer of 1 MiB as the wire's pieces pass through a cache-sized buffer.
template <typename Crypt>
double CipherRate(std::vector<uint8_t>& buffer, size_t total, Crypt crypt) {
    const auto start = Clock::now();
    for (size_t done = 0; done < total; done += buffer.size()) {
        for (size_t at = 0; at < buffer.size(); at += kPiece) crypt(buffer.data() + at, kPiece);
    }
    return double(total) / Seconds(start) / 1e6;
}

// ---- The benchmark -----------------------------------------------------------------------

struct Row {
    std::vector<double> library;
    std::vector<double> svn;
    double peakMiB = 0;
    void Add(const Outcome& lib, const char* what) {
        if (!lib.ok) Fail(std::string("the library's ") + what + " failed");
        library.push_back(lib.seconds);
        peakMiB = std::max(peakMiB, lib.peakMiB);
    }
    void AddSvn(const Outcome& s, const char* what) {
        if (!s.ok) Fail(std::string("svn's ") + what + " failed");
        svn.push_back(s.seconds);
    }
};

struct Options {
    size_t fileMiB = 256;
    int runs = 3;
    std::string only = "a,b,c,co";
    bool Wants(const char* row) const {
        const std::string list = "," + only + ",";
        return list.find("," + std::string(row) + ",") != std::string::npos;
    }
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        const bool value = k + 1 < argc;
        if (arg == "--file-mib" && value) {
            options.fileMiB = size_t(std::strtoul(argv[++k], nullptr, 10));
        } else if (arg == "--runs" && value) {
            options.runs = std::atoi(argv[++k]);
        } else if (arg == "--only" && value) {
            options.only = argv[++k];
        } else {
            std::fprintf(stderr,
                         "usage: bench_road_speed [--file-mib N (1-4095, default 256)] "
                         "[--runs N (default 3)] [--only a,b,c,co]\n");
            std::exit(2);
        }
    }
    if (options.fileMiB == 0 || options.fileMiB >= 4096 || options.runs < 1) {
        std::fprintf(stderr, "the file size is 1 to 4095 MiB and runs at least 1\n");
        std::exit(2);
    }
    return options;
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT met";
}

void PrintGet(const char* what, const Row& row, double goal) {
    const double lib = Median(row.library);
    const double svn = Median(row.svn);
    std::printf("  %-26s %9.3f s %9.3f s %9.2f   <= %.2f %-8s %7.1f MiB\n", what, lib, svn,
                lib / svn, goal, Verdict(lib / svn <= goal), row.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    const size_t fileBytes = options.fileMiB << 20;
    const Tree treeA{"a", 1000, 10 * 1024};
    const Tree treeB{"b", 10000, 1024};
    const Tree treeC{"c", 1, fileBytes};
    const Tree tree100{"co100", 100, 1024};
    const Tree tree1000{"co1000", 1000, 1024};
    std::vector<const Tree*> trees;
    if (options.Wants("a")) trees.push_back(&treeA);
    if (options.Wants("b")) trees.push_back(&treeB);
    if (options.Wants("c")) trees.push_back(&treeC);
    if (options.Wants("co")) trees.insert(trees.end(), {&tree100, &tree1000});

    std::string scratch = (fs::temp_directory_path() / "vlmx-bench-XXXXXX").string();
    if (!mkdtemp(scratch.data())) Fail("no scratch folder");
    leftovers.scratch = scratch;
    std::printf("Seeding %zu trees in %s ...\n", trees.size(), scratch.c_str());
    std::fflush(stdout);

    // One seed for both servers: the stand-in reads seed/repository/<mainline>/..., svn
    // imports the same folder.
    const std::string seed = scratch + "/seed";
    const std::string mainlineDir = seed + "/repository/" + kMainline;
    for (const Tree* tree : trees) WriteTree(mainlineDir + "/" + tree->repository, *tree, 0);
    {
        FILE* users = std::fopen((seed + "/users").c_str(), "w");
        if (!users) Fail("cannot write the users");
        std::fprintf(users, "%s:%s\n", kUser, kPassword);
        std::fclose(users);
    }
    const std::string svnRoot = scratch + "/svnroot";
    MustRun({"svnadmin", "create", svnRoot});
    {
        FILE* conf = std::fopen((svnRoot + "/conf/svnserve.conf").c_str(), "w");
        if (!conf) Fail("cannot write svnserve.conf");
        std::fprintf(conf, "[general]\nanon-access = write\n");
        std::fclose(conf);
    }
    MustRun(
        {"svn", "import", "-q", "-m", "seed", mainlineDir, "file://" + svnRoot + "/" + kMainline});

    // VLMX_BENCH_STANDIN names another build of the stand-in, to compare two in turn.
    const char* other = std::getenv("VLMX_BENCH_STANDIN");
    Server standIn = StartStandIn(other && *other ? other : VLMX_TESTSERVER_PROGRAM, seed);
    Server svnserve = StartSvnserve(svnRoot);
    const std::string svnUrl =
        "svn://127.0.0.1:" + std::to_string(svnserve.port) + "/" + std::string(kMainline) + "/";
    const std::string work = scratch + "/work";
    fs::create_directories(work);

    // svn's working copies for the commits, checked out once.
    std::vector<const Tree*> changed;
    if (options.Wants("co")) changed = {&tree100, &tree1000};
    for (const Tree* tree : changed) {
        MustRun({"svn", "checkout", "-q", svnUrl + tree->repository,
                 work + "/svn-" + tree->repository});
    }

    std::vector<const Tree*> gets;
    for (const Tree* tree : {&treeA, &treeB, &treeC}) {
        if (options.Wants(tree->repository.c_str())) gets.push_back(tree);
    }
    Row getRows[3];
    Row checkout[2];
    Row checkin[2];
    std::vector<double> libcryptoRates;
    std::vector<double> loopRates;
    const uint8_t key[4] = {0x12, 0x34, 0x56, 0x78};
    for (int run = 1; run <= options.runs; ++run) {
        std::printf("run %d of %d\n", run, options.runs);
        std::fflush(stdout);
        for (size_t g = 0; g < gets.size(); ++g) {
            const Tree& tree = *gets[g];
            const size_t row = size_t(&tree == &treeA ? 0 : &tree == &treeB ? 1 : 2);
            const std::string mine = work + "/get-" + tree.repository;
            const std::string theirs = work + "/export-" + tree.repository;
            fs::remove_all(mine);
            fs::remove_all(theirs);
            const std::string repository = std::string(kMainline) + "/" + tree.repository;
            if (tree.files == 1) {
                getRows[row].Add(RunClient(standIn.port,
                                           [&](VLMXContext& context) {
                                               return vlmx_get_file(
                                                   &context, repository.c_str(),
                                                   FileName(0).c_str(), mine.c_str(),
                                                   VLMX_TIMESTAMP_CURRENT, nullptr, 1);
                                           }),
                                 "get");
                std::error_code missing;
                if (fs::file_size(mine + "/" + FileName(0), missing) != tree.bytes) {
                    Fail("the large file did not arrive whole");
                }
            } else {
                getRows[row].Add(RunClient(standIn.port,
                                           [&](VLMXContext& context) {
                                               return vlmx_get_repo(&context, repository.c_str(),
                                                                    mine.c_str(), 0,
                                                                    VLMX_TIMESTAMP_CURRENT, 1);
                                           }),
                                 "get");
                if (CountFiles(mine) != tree.files) Fail("the get did not place every file");
            }
            getRows[row].AddSvn(
                RunProgram({"svn", "export", "-q", svnUrl + tree.repository, theirs}), "export");
            fs::remove_all(mine);
            fs::remove_all(theirs);
        }
        for (size_t c = 0; c < changed.size(); ++c) {
            const Tree& tree = *changed[c];
            const std::string mine = work + "/co-" + tree.repository;
            fs::remove_all(mine);
            const std::string repository = std::string(kMainline) + "/" + tree.repository;
            checkout[c].Add(RunClient(standIn.port,
                                      [&](VLMXContext& context) {
                                          return vlmx_checkout(&context, repository.c_str(), "*",
                                                               mine.c_str(), "", nullptr, 0);
                                      }),
                            "check-out");
            if (CountFiles(mine) != tree.files) Fail("the check-out did not place every file");
            // The same change on both sides: new content for every file.
            WriteTree(mine, tree, uint64_t(run));
            WriteTree(work + "/svn-" + tree.repository, tree, uint64_t(run));
            const std::string items = mine + "/*";
            checkin[c].Add(RunClient(standIn.port,
                                     [&](VLMXContext& context) {
                                         return vlmx_checkin(&context, repository.c_str(),
                                                             items.c_str(), "change", nullptr, 0);
                                     }),
                           "check-in");
            // A checked-in file is left read-only, and the server holds the changed bytes.
            if (CountFiles(mine, S_IWUSR) != 0) Fail("the check-in left files writable");
            const std::string last = FileName(tree.files - 1);
            const std::string back = work + "/verify";
            fs::remove_all(back);
            const Outcome got = RunClient(standIn.port, [&](VLMXContext& context) {
                return vlmx_get_file(&context, repository.c_str(), last.c_str(), back.c_str(),
                                     VLMX_TIMESTAMP_CURRENT, nullptr, 1);
            });
            if (!got.ok || ReadFile(back + "/" + last) != ReadFile(mine + "/" + last)) {
                Fail("the server does not hold what was checked in");
            }
            checkin[c].AddSvn(RunProgram({"svn", "commit", "-q", "-m", "change",
                                          work + "/svn-" + tree.repository}),
                              "commit");
        }
        {
            std::vector<uint8_t> viaLibrary(kCipherBuffer, 'x');
            std::vector<uint8_t> viaLoop(kCipherBuffer, 'x');
            COVCrypt crypt;
            crypt.Rc4KeySchedule(key, sizeof key);
            ByteLoopRc4 loop(key, sizeof key);
            libcryptoRates.push_back(CipherRate(viaLibrary, fileBytes, [&](uint8_t* p, size_t n) {
                crypt.Rc4CryptBytes(p, uint32_t(n));
            }));
            loopRates.push_back(
                CipherRate(viaLoop, fileBytes, [&](uint8_t* p, size_t n) { loop.Crypt(p, n); }));
            if (viaLibrary != viaLoop) Fail("the two RC4 keystreams differ");
        }
    }
    standIn.Stop();
    svnserve.Stop();
    leftovers.Clear();

    const double libcrypto = Median(libcryptoRates);
    const double loop = Median(loopRates);
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf(
        "\nMedians of %d runs; the stand-in and svnserve on 127.0.0.1, each its own "
        "process; svn's times include its start. A client's peak RSS includes up to the "
        "%.1f MiB the benchmark itself peaked at (a forked child starts with its pages).\n",
        options.runs, double(self.ru_maxrss) / 1024.0);
    std::printf("The library's connect and login, apart from its times: %.1f ms.\n",
                Median(connectTimes) * 1e3);
    std::printf("\nRC4, one core, 8 KiB pieces in place, over %zu MiB:\n", options.fileMiB);
    std::printf("  libcrypto (the library's)  %8.0f MB/s\n", libcrypto);
    std::printf("  byte loop (the old one)    %8.0f MB/s\n", loop);
    std::printf("  libcrypto / byte loop      %8.2f\n", libcrypto / loop);

    std::printf("\n  %-26s %11s %11s %9s   %-13s %9s\n", "work", "library", "svn", "lib/svn",
                "goal", "peak RSS");
    if (options.Wants("a")) PrintGet("(a) get 1,000 x 10 KB", getRows[0], 0.67);
    if (options.Wants("b")) PrintGet("(b) get 10,000 x 1 KB", getRows[1], 0.67);
    if (options.Wants("c")) {
        char what[64];
        std::snprintf(what, sizeof what, "(c) get 1 x %zu MiB", options.fileMiB);
        const Row& row = getRows[2];
        const double lib = Median(row.library);
        const double svn = Median(row.svn);
        std::printf("  %-26s %9.3f s %9.3f s %9.2f   %-13s %7.1f MiB\n", what, lib, svn, lib / svn,
                    "", row.peakMiB);
        const double rate = double(fileBytes) / lib / 1e6;
        const double ratio = rate / libcrypto;
        std::printf(
            "      library %.0f MB/s, svn %.0f MB/s; library / libcrypto RC4 %.2f   >= "
            "0.70 %s; peak RSS %.1f MiB (goal at 1 GiB: < 32 MiB)\n",
            rate, double(fileBytes) / svn / 1e6, ratio, Verdict(ratio >= 0.70), row.peakMiB);
    }
    if (options.Wants("co")) {
        const char* names[2] = {"100", "1,000"};
        for (size_t c = 0; c < 2; ++c) {
            const double n = double(changed[c]->files);
            std::printf(
                "  check-out of %-13s %9.3f s %11s %9s   %-13s %7.1f MiB  (%.3f ms a file)\n",
                names[c], Median(checkout[c].library), "", "", "", checkout[c].peakMiB,
                Median(checkout[c].library) / n * 1e3);
        }
        for (size_t c = 0; c < 2; ++c) {
            const double n = double(changed[c]->files);
            const double lib = Median(checkin[c].library);
            const double svn = Median(checkin[c].svn);
            std::printf(
                "  check-in of %-14s %9.3f s %9.3f s %9.2f   %-13s %7.1f MiB  (%.3f ms a "
                "file)\n",
                names[c], lib, svn, lib / svn, c == 1 ? "<= 1.00" : "", checkin[c].peakMiB,
                lib / n * 1e3);
        }
        const double perCo =
            (Median(checkout[1].library) / 1000) / (Median(checkout[0].library) / 100);
        const double perCi =
            (Median(checkin[1].library) / 1000) / (Median(checkin[0].library) / 100);
        const double ciSvn = Median(checkin[1].library) / Median(checkin[1].svn);
        std::printf(
            "      per-file time at 1,000 / at 100: check-out %.2f, check-in %.2f   <= 1.20 "
            "%s, %s\n",
            perCo, perCi, Verdict(perCo <= 1.2), Verdict(perCi <= 1.2));
        std::printf("      check-in of 1,000 / svn commit of 1,000: %.2f   <= 1.00 %s\n", ciSvn,
                    Verdict(ciSvn <= 1.0));
    }
    return 0;
}
