/*
 * Builds a private Kerberos realm from the installed MIT tools and plays the accepting server in
 * it. Start() writes the configuration, points the environment at it, creates the database and
 * keytabs and then waits for the KDC to listen; GetTicket() and AcceptToken() depend on that
 * environment. Tools run as child processes that inherit it, with their output in log files in the
 * realm's folder. The destructor stops the KDC, restores the environment and removes the folder,
 * also after a Start() that failed halfway.
 */
#include "tests/core/crypto/LoopbackRealm.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/GssapiLibrary.h"
#include "platform/SecureRandom.h"

namespace {

// Looks in fixed system directories instead of PATH, since the daemons live in sbin, which a
// normal user's PATH often lacks. The first executable match wins; an empty string means not
// found.
std::string FindTool(const std::string& name) {
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        std::string path = std::string(dir) + "/" + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning so that the KDC can bind the number itself. Zero stands for
// failure.
uint16_t FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
        port = ntohs(a.sin_port);
    }
    close(fd);
    return port;
}

// Tests for a listener by making a TCP connection and dropping it at once. It works for the KDC
// because kdc.conf makes it listen on TCP as well.
bool Accepting(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// Starts argv with stdout and stderr going to the log file; the child's pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log) {
    // The pointers refer to the strings in argv, which must stay alive until the exec; execv also
    // needs the null pointer that ends the list.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    // The parent leaves here, with the child's pid or with -1 if fork failed. What follows runs in
    // the child.
    if (pid != 0) return pid;
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
    }
    // With an empty standard input a tool that asks a question gets end of file instead of waiting
    // at the terminal.
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, 0);
    execv(args[0], args.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied from
    // the parent, and Run() sees 127 as a failure.
    _exit(127);
}

// Gives two digits for each byte, high half first: 0xa7 becomes "a7", and 16 bytes make 32
// characters.
std::string RandomHex(size_t bytes) {
    std::vector<uint8_t> raw(bytes);
    platform::FillRandomBytes(raw.data(), raw.size());
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : raw) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace

void LoopbackRealm::SetEnv(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // flag keeps a variable that was unset apart from one that was set but empty.
    savedEnv.push_back({name, {old != nullptr, old ? old : ""}});
    setenv(name, value.c_str(), 1);
}

// Runs a tool to its end. Success is a normal exit with status 0; a signal, another status or a
// failed fork fills in why.
bool LoopbackRealm::Run(const std::vector<std::string>& argv, std::string& why) {
    pid_t pid = Spawn(argv, folder + "/tools.log");
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        why = argv[0] + " failed (see " + folder + "/tools.log)";
        return false;
    }
    return true;
}

bool LoopbackRealm::Start(std::string& why) {
    std::string kdcTool = FindTool("krb5kdc"), dbTool = FindTool("kdb5_util"),
                adminTool = FindTool("kadmin.local");
    if (kdcTool.empty() || dbTool.empty() || adminTool.empty()) {
        why = "the Kerberos KDC tools (krb5-kdc, krb5-admin-server) are not installed";
        return false;
    }
    char pattern[] = "/tmp/vlmx-realm-XXXXXX";
    if (!mkdtemp(pattern)) {
        why = "cannot make a temporary folder";
        return false;
    }
    // Set only once the folder exists, so the destructor removes nothing that was not created
    // here.
    folder = pattern;
    port = FreeLoopbackPort();
    if (!port) {
        why = "no free loopback port";
        return false;
    }
    std::string p = std::to_string(port);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a tool reads it. The preference limit of 1 makes clients try TCP first, and the DNS
    // settings keep lookups off the network.
    std::ofstream(folder + "/krb5.conf") << "[libdefaults]\n"
                                         << " default_realm = " << kRealm << "\n"
                                         << " dns_lookup_kdc = false\n"
                                         << " dns_lookup_realm = false\n"
                                         << " dns_canonicalize_hostname = false\n"
                                         << " rdns = false\n"
                                         << " udp_preference_limit = 1\n"
                                         << "[realms]\n " << kRealm << " = {\n"
                                         << "  kdc = 127.0.0.1:" << p << "\n }\n";
    std::ofstream(folder + "/kdc.conf") << "[kdcdefaults]\n"
                                        << " kdc_listen = 127.0.0.1:" << p << "\n"
                                        << " kdc_tcp_listen = 127.0.0.1:" << p << "\n"
                                        << "[realms]\n " << kRealm << " = {\n"
                                        << "  database_name = " << folder << "/principal\n"
                                        << "  key_stash_file = " << folder << "/stash\n"
                                        << "  acl_file = " << folder << "/kadm5.acl\n }\n"
                                        << "[logging]\n kdc = FILE:" << folder << "/kdc.log\n";
    // These must be set before the first tool runs, because the children find the realm through
    // them.
    SetEnv("KRB5_CONFIG", folder + "/krb5.conf");
    SetEnv("KRB5_KDC_PROFILE", folder + "/kdc.conf");
    SetEnv("KRB5CCNAME", "FILE:" + folder + "/ccache");
    SetEnv("KRB5_KTNAME", "FILE:" + folder + "/service.keytab");
    // The acceptor's replay cache goes to $TMPDIR otherwise, and stays there after the run.
    SetEnv("KRB5RCACHEDIR", folder);

    // The order below matters: the database comes first, then each principal, then its keytab. The
    // principals get random keys, so the keytabs are what gives access to them.
    std::string service = std::string(kService), user = std::string(kUser);
    // The master password only guards this throwaway database; it is drawn at random.
    if (!Run({dbTool, "create", "-s", "-r", kRealm, "-P", RandomHex(16)}, why) ||
        !Run({adminTool, "-q", "addprinc -randkey " + service}, why) ||
        !Run({adminTool, "-q", "ktadd -k " + folder + "/service.keytab " + service}, why) ||
        !Run({adminTool, "-q", "addprinc -randkey " + user}, why) ||
        !Run({adminTool, "-q", "ktadd -k " + folder + "/user.keytab " + user}, why)) {
        return false;
    }
    // With -n the KDC stays in the foreground. Otherwise it would fork away, and the pid kept here
    // would not be that of the running server.
    kdc = Spawn({kdcTool, "-n", "-P", folder + "/kdc.pid"}, folder + "/kdc.out");
    if (kdc < 0) {
        why = "cannot start krb5kdc";
        return false;
    }
    // Wait for the KDC to listen (or to give up).
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Up to 200 tries with 50 ms between them give the KDC about ten seconds.
        if (Accepting(port)) return true;
        int status = 0;
        if (waitpid(kdc, &status, WNOHANG) == kdc) {
            // The child has just been reaped, so its pid may be used again by another process; -1
            // keeps the destructor from signalling it.
            kdc = -1;
            why = "krb5kdc exited at start (see " + folder + "/kdc.out)";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "krb5kdc does not listen on 127.0.0.1:" + p;
    return false;
}

bool LoopbackRealm::GetTicket(std::string& why) {
    std::string kinit = FindTool("kinit");
    if (kinit.empty()) {
        why = "kinit (krb5-user) is not installed";
        return false;
    }
    // The keytab takes the place of a password prompt. The ticket goes to the cache named by
    // KRB5CCNAME, so Start() must have succeeded first.
    return Run({kinit, "-k", "-t", folder + "/user.keytab", kUser}, why);
}

bool LoopbackRealm::AcceptToken(const std::vector<uint8_t>& token, std::string& client,
                                std::string& why) {
    GssapiLibrary gss;
    if (!gss.Load()) {
        why = gss.GetErrorText();
        return false;
    }
    OM_uint32 minor = 0, ignored = 0;
    gss_cred_id_t credential = GSS_C_NO_CREDENTIAL;
    // No name is given, so the credential covers the keys in the default keytab, which KRB5_KTNAME
    // sets to service.keytab.
    OM_uint32 major = gss.acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, GSS_C_NO_OID_SET,
                                       GSS_C_ACCEPT, &credential, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        why = "acceptor credential: " + gss.StatusText(major, minor);
        return false;
    }
    // The GSSAPI buffer type has no const pointer, hence the cast; the token is input here.
    gss_buffer_desc input = {token.size(), const_cast<uint8_t*>(token.data())};
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
    gss_name_t source = GSS_C_NO_NAME;
    gss_buffer_desc output = GSS_C_EMPTY_BUFFER;
    major = gss.accept_sec_context(&minor, &context, credential, &input, GSS_C_NO_CHANNEL_BINDINGS,
                                   &source, nullptr, &output, nullptr, nullptr, nullptr);
    // One token has to finish the exchange. GSS_S_CONTINUE_NEEDED is no error to GSS_ERROR, but it
    // counts as a refusal here.
    bool ok = major == GSS_S_COMPLETE;
    if (!ok) why = "accept: " + gss.StatusText(major, minor);
    if (ok) {
        gss_buffer_desc name = GSS_C_EMPTY_BUFFER;
        if (!GSS_ERROR(gss.display_name(&minor, source, &name, nullptr))) {
            client.assign(static_cast<const char*>(name.value), name.length);
            gss.release_buffer(&ignored, &name);
        }
    }
    // Success and refusal both come through these releases. They write their status to ignored,
    // and each handle is tested first because a refused token may leave it unset.
    if (output.value) gss.release_buffer(&ignored, &output);
    if (source != GSS_C_NO_NAME) gss.release_name(&ignored, &source);
    if (context != GSS_C_NO_CONTEXT) gss.delete_sec_context(&ignored, &context, GSS_C_NO_BUFFER);
    gss.release_cred(&ignored, &credential);
    return ok;
}

LoopbackRealm::~LoopbackRealm() {
    // The test matters: kill with pid -1 would signal every process the user may signal. Waiting
    // afterwards makes sure the KDC no longer writes to the folder when it is removed.
    if (kdc > 0) {
        kill(kdc, SIGTERM);
        waitpid(kdc, nullptr, 0);
    }
    // Going backwards restores the oldest value last, so a variable set twice still ends up as it
    // was before the realm.
    for (auto it = savedEnv.rbegin(); it != savedEnv.rend(); ++it) {
        if (it->second.first) {
            setenv(it->first.c_str(), it->second.second.c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
    if (!folder.empty()) {
        // The overload with an error code reports failures there instead of throwing file system
        // errors out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}
