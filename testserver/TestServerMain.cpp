#include "testserver/TestServerMain.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/CSCMOptions.h"
#include "testserver/TestServerStandIn.h"

namespace {

constexpr const char* kUsage = "usage: vlmx-testserver --port N [--seed DIR]";

// What --help prints: how to set up a server to develop against.
constexpr const char* kHelp =
    "usage: vlmx-testserver --port N [--seed DIR]\n"
    "\n"
    "The stand-in SCM server, to test and develop against: it listens on 127.0.0.1 port N (0\n"
    "picks a free port), prints \"vlmx-testserver listening on 127.0.0.1:PORT\" and serves,\n"
    "keeping every change in memory, until SIGINT or SIGTERM.\n"
    "\n"
    "--seed DIR gives it its users and first files; each part may be missing:\n"
    "  DIR/users        one \"name:password\" a line (split at the first \":\"; blank lines\n"
    "                   and lines starting with \"#\" are skipped)\n"
    "  DIR/repository/  one folder per mainline; its files become the first versions of\n"
    "                   the mainline's repository, each subfolder a repository below it\n"
    "  DIR/workdirs     \"repository=directory\" lines: the working directory the server\n"
    "                   records for a repository\n"
    "\n"
    "Example: a user alice and a mainline Main with the repository Main/src:\n"
    "  mkdir -p seed/repository/Main/src\n"
    "  printf 'alice:secret\\n' >seed/users\n"
    "  printf 'int main(void) { return 0; }\\n' >seed/repository/Main/src/main.c\n"
    "  vlmx-testserver --port 0 --seed seed\n"
    "A client then connects as alice with the password secret and, with Main as its\n"
    "mainline and branch, finds main.c at version 1 in Main/src.\n";

// The whole text must be a number from 0 to 65535: "80x" stops at the "x", "" has no digits and
// "65536" is too large, so all three are refused. port is written on success only.
bool ParsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || value > 65535) return false;
    port = uint16_t(value);
    return true;
}

}  // namespace

bool ParseTestServerArguments(int argc, const char* const* argv, TestServerArguments& out,
                              std::string& error) {
    // A flag of its own is needed because 0 is a valid port, so out.port can't tell whether --port
    // was given.
    bool havePort = false;
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        // A --port with a bad or missing value fails this test, matches nothing below either and
        // so ends in the usage error. When an option is repeated, the last one counts.
        if (std::strcmp(argv[k], "--port") == 0 && hasValue && ParsePort(argv[k + 1], out.port)) {
            havePort = true;
            ++k;
        } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
            out.seedDirectory = argv[++k];
        } else {
            error = kUsage;
            return false;
        }
    }
    if (!havePort) error = kUsage;
    return havePort;
}

int TestServerMain(int argc, char** argv) {
    // Help is looked for before anything is parsed, so it is printed with code 0 even beside
    // arguments that would be refused.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    TestServerArguments arguments;
    std::string error;
    if (!ParseTestServerArguments(argc, argv, arguments, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so that only sigwait below sees them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TestServerStandIn standIn;
    TestServer& server = standIn.server;
    // A server always has its options (the defaults until an administrator changes them);
    // the commands that read them, a recursive add among them, need an answer that holds them.
    standIn.services.SetOptions(std::make_unique<CSCMOptions>());
    // The seed is loaded before Start, so no client can connect to a half-filled repository.
    if (!arguments.seedDirectory.empty() && !standIn.LoadSeed(arguments.seedDirectory, error)) {
        std::fprintf(stderr, "vlmx-testserver: %s\n", error.c_str());
        return 1;
    }
    if (!server.Start(arguments.port)) {
        std::fprintf(stderr, "vlmx-testserver: cannot listen on 127.0.0.1:%u\n",
                     unsigned(arguments.port));
        return 1;
    }
    // The port is asked of the server, not taken from the arguments: with --port 0 the real number
    // is known only after Start.
    std::printf("vlmx-testserver listening on 127.0.0.1:%u\n", unsigned(server.GetPort()));
    // Into a pipe or file stdout is buffered in full, so without the flush a script waiting for
    // this line would not see it while the server runs.
    std::fflush(stdout);
    int signal = 0;
    // A signal that came while the seed was loading is still pending, as it was blocked, and ends
    // this wait at once.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
