// The bundle engine of the per-file commands on the session's own connection, against a
// scripted server at the other end of a socket pair: when each bundle goes out and each answer
// is handed out, with and without overlap and links; a failure at each step; one local path in
// consecutive bundles.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIFileBundle.h"
#include "core/net/CQMSocket.h"
#include "core/protocol/StatusCodes.h"
#include "tests/core/net/WireBytes.h"

namespace {

using wire_bytes::Bytes;

// The per-file requests here: an id without a class of its own, answered by a plain answer.
constexpr MessageTypeId kFileRequestId = 0x7F43;
constexpr uint32_t kBundleRequests = 2;
constexpr const char* kRefusalText = "The file is locked by another user.";
// The longest a hand-out waits for the server to have read the bundles it expects; reached only
// when the engine hands out before it sent them.
constexpr auto kServerWait = std::chrono::seconds(5);

// What the server does. Bundles count from 1, and so do requests, across the bundles.
struct ServerScript {
    int stopReadingBefore = 0;  // the send of this bundle fails: the server reads no more
    int closeAt = 0;            // this bundle is read and never answered: the server closes
    int shortAt = 0;            // the answer to this bundle lacks its last sub-answer
    int refused = 0;            // this request's sub-answer is refused
};

// The server's end of a socket pair whose other end the session's connection takes over. It
// reads each bundle with its sub-requests through the library's own receive road and answers
// with the frames a server sends. It ends when the session's end closes.
class ScriptedServer {
public:
    explicit ScriptedServer(const ServerScript& toPlay) : script(toPlay) {
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        peer.Attach(ends[1]);
        peer.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        if (script.stopReadingBefore == 1) shutdown(ends[1], SHUT_RD);
        CQMSocket& session = CSCMCLIApp::Instance().GetConnection();
        session.Attach(ends[0]);
        session.SetConnectionFlag(ConnectionFlags::ConnectSeen, true);
        serving = std::thread([this] { Serve(); });
    }
    ~ScriptedServer() {
        CSCMCLIApp::Instance().GetConnection().Close();
        serving.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Waits until the server has read that many bundles, kServerWait at most; how many it read.
    int BundlesReadBy(int wanted) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, kServerWait, [&] { return bundlesRead >= wanted; });
        return bundlesRead;
    }

private:
    void Serve() {
        int request = 0;
        for (int bundle = 1;; ++bundle) {
            std::unique_ptr<CQMRequest> message;
            if (!peer.ReceiveRequest(&message, 30, true, nullptr)) return;
            auto* asked = dynamic_cast<CQMRequestBundledRequest*>(message.get());
            ASSERT_NE(asked, nullptr) << "only bundles go out";
            for (uint32_t k = 0; k < asked->count; ++k) {
                std::unique_ptr<CQMRequest> sub;
                ASSERT_TRUE(peer.ReceiveRequest(&sub, 30, true, nullptr));
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                bundlesRead = bundle;
            }
            changed.notify_all();
            if (bundle == script.closeAt) return peer.Close();
            if (bundle + 1 == script.stopReadingBefore) shutdown(ends[1], SHUT_RD);
            const uint32_t answered = asked->count - (bundle == script.shortAt ? 1 : 0);
            CSCMRequestBundledRequestsResp answer;
            answer.CopyHeaderFromRequest(*asked);
            answer.resultValue = answered;
            Bytes bytes = wire_bytes::FrameOf(answer);
            for (uint32_t k = 0; k < asked->count; ++k) {
                ++request;
                if (k >= answered) continue;
                CQMRequestResponse sub(kFileRequestId);
                if (request == script.refused) {
                    sub.SetFlag(MessageFlags::Error, true);
                    sub.cmdStat = cmdstat::kGeneral;
                    sub.messageText.SetFromUtf8Text(kRefusalText);
                }
                wire_bytes::Append(bytes, wire_bytes::FrameOf(sub));
            }
            for (size_t sent = 0; sent < bytes.size();) {
                const ssize_t n =
                    send(ends[1], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                ASSERT_GT(n, 0);
                sent += size_t(n);
            }
        }
    }

    ServerScript script;
    int ends[2] = {-1, -1};
    CQMSocket peer;
    std::mutex mutex;
    std::condition_variable changed;
    int bundlesRead = 0;
    std::thread serving;
};

class BundleCommand : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList&) override { return true; }
    bool Execute() override { return true; }
};

struct TestNote {
    CQMString repository;
    CQMString branch;
    CQMString localPath;
    bool linked = false;
    int request = 0;  // from 1, in the order added
};
using Bundle = CSCMCLIFileBundle<TestNote>;

struct PlainNote {
    CQMString repository;
    CQMString branch;
    CQMString localPath;
};
// A Link needs a note that says whether it placed the file; a note without one is refused
// where the engine is made, not found out after a failed link.
static_assert(
    std::is_constructible_v<Bundle, CSCMCLICommand&, FileBundleSettings, Bundle::TakeHandler,
                            Bundle::ShowHandler, Bundle::LinkHandler>);
static_assert(!std::is_constructible_v<
              CSCMCLIFileBundle<PlainNote>, CSCMCLICommand&, FileBundleSettings,
              CSCMCLIFileBundle<PlainNote>::TakeHandler, CSCMCLIFileBundle<PlainNote>::ShowHandler,
              CSCMCLIFileBundle<PlainNote>::LinkHandler>);

struct Case {
    const char* what;
    bool overlap = false;
    bool link = false;
    std::vector<const char*> paths = {};  // one per request
    ServerScript server = {};
    std::set<int> leftByLink = {};  // requests a Link leaves to Take (a body not held in memory)
    int takeFails = 0;              // the request whose Take fails
    int linkThrows = 0;             // the request whose Link throws
    // What Add returned for each request, then what Send returned: + true, - false, ! threw.
    const char* results;
    // For each request: . never handed out; R refused; T taken, no Link ran for it; l taken
    // after a Link left it; L taken after a Link placed it; F its Take failed; N named as not
    // placed.
    const char* outcomes;
    // For each request handed out, how many bundles the server had read by then.
    const char* held;
    const char* error = "";  // a part of the error text; "" for none at all
    bool failed = false;
    bool fileFailed = false;
};

// What one request met on its way through the engine.
struct Seen {
    bool shown = false;
    bool answered = false;  // Show had an answer
    bool linkRan = false;
    bool placedByLink = false;
    bool taken = false;
    bool takeFailed = false;
    int held = 0;
};

class FileBundleEngine : public ::testing::Test {
protected:
    void SetUp() override {
        limits = CSCMCLIApp::Instance().GetConnection().timeLimits;
        // 50 ms seconds: an answer that never comes fails in 6 s.
        CSCMCLIApp::Instance().GetConnection().timeLimits.secondMs = 50;
    }
    void TearDown() override { CSCMCLIApp::Instance().GetConnection().timeLimits = limits; }

    SocketTimeLimits limits;
};

// The files on a disk of the test's own: for each path, the requests whose file was put there,
// in the order they were.
class Disk {
public:
    bool PlaceIfAbsent(const std::string& path, int request) {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int>& log = files[path];
        if (!log.empty()) return false;
        log.push_back(request);
        return true;
    }
    void Place(const std::string& path, int request) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path].push_back(request);
    }
    std::map<std::string, std::vector<int>> files;

private:
    std::mutex mutex;
};

TEST_F(FileBundleEngine, Exchanges) {
    const std::vector<const char*> five = {"f1", "f2", "f3", "f4", "f5"};
    const Case cases[] = {
        {.what = "one bundle",
         .paths = {"f1", "f2"},
         .results = "++/+",
         .outcomes = "TT",
         .held = "11"},
        {.what = "bundles one after another",
         .paths = five,
         .results = "+++++/+",
         .outcomes = "TTTTT",
         .held = "11223"},
        {.what = "each answer handed out while the server works on the next bundle",
         .overlap = true,
         .paths = five,
         .results = "+++++/+",
         .outcomes = "TTTTT",
         .held = "22333"},
        {.what = "links, then hand-outs two bundles behind",
         .overlap = true,
         .link = true,
         .paths = five,
         .results = "+++++/+",
         .outcomes = "LLLLL",
         .held = "33333"},
        {.what = "links over four bundles",
         .overlap = true,
         .link = true,
         .paths = {"f1", "f2", "f3", "f4", "f5", "f6", "f7"},
         .results = "+++++++/+",
         .outcomes = "LLLLLLL",
         .held = "3344444"},
        {.what = "no links for a bundle that Send sends alone",
         .overlap = true,
         .link = true,
         .paths = {"f1"},
         .results = "+/+",
         .outcomes = "T",
         .held = "1"},
        {.what = "no links without overlap",
         .link = true,
         .paths = five,
         .results = "+++++/+",
         .outcomes = "TTTTT",
         .held = "11223"},
        {.what = "the first send fails",
         .overlap = true,
         .link = true,
         .paths = five,
         .server = {.stopReadingBefore = 1},
         .results = "+-+-+/-",
         .outcomes = ".....",
         .held = ".....",
         .error = "Socket Error",
         .failed = true},
        {.what = "a later send fails: the answer held is handed out",
         .overlap = true,
         .link = true,
         .paths = five,
         .server = {.stopReadingBefore = 2},
         .results = "+++-+/-",
         .outcomes = "LL...",
         .held = "11...",
         .error = "Socket Error",
         .failed = true},
        {.what = "no answer comes: the answer held is handed out",
         .overlap = true,
         .link = true,
         .paths = five,
         .server = {.closeAt = 2},
         .results = "+++-+/-",
         .outcomes = "LL...",
         .held = "22...",
         .error = "Communication error!",
         .failed = true},
        {.what = "a refused sub-answer fails its file alone",
         .overlap = true,
         .link = true,
         .paths = five,
         .server = {.refused = 3},
         .results = "+++++/-",
         .outcomes = "LLRLL",
         .held = "33333",
         .error = kRefusalText,
         .failed = true},
        {.what = "a missing sub-answer fails its file alone",
         .overlap = true,
         .paths = five,
         .server = {.shortAt = 2},
         .results = "+++++/-",
         .outcomes = "TTTRT",
         .held = "22333",
         .error = "No answer came for this request of the bundle.",
         .failed = true},
        {.what = "a failed Take fails its file alone",
         .overlap = true,
         .link = true,
         .paths = five,
         .takeFails = 2,
         .results = "+++++/+",
         .outcomes = "LFLLL",
         .held = "33333",
         .fileFailed = true},
        {.what = "a Link that throws stops the command",
         .overlap = true,
         .link = true,
         .paths = five,
         .linkThrows = 4,
         .results = "+++++/!",
         .outcomes = "LLLNN",
         .held = "333..",
         .error = "could not be put in place (Cannot allocate memory)"},
        {.what = "one path in two consecutive bundles lands in their order",
         .overlap = true,
         .link = true,
         .paths = {"p", "f2", "p", "f4", "f5"},
         .leftByLink = {1},
         .results = "+++++/+",
         .outcomes = "lLTLL",
         .held = "33333"},
        {.what = "one path twice in a bundle lands in its order",
         .overlap = true,
         .link = true,
         .paths = {"f1", "f2", "p", "p", "f5"},
         .results = "+++++/+",
         .outcomes = "LLLlL",
         .held = "33333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t count = c.paths.size();
        std::vector<Seen> seen(count);
        Disk disk;
        BundleCommand command;
        std::string results;
        bool failed = false;
        bool fileFailed = false;
        {
            ScriptedServer server(c.server);
            FileBundleSettings settings;
            settings.maxRequests = kBundleRequests;
            settings.overlap = c.overlap;
            auto take = [&](CQMRequest&, CQMRequestResponse&, TestNote& note) {
                Seen& s = seen[size_t(note.request - 1)];
                s.taken = true;
                if (!note.linked) disk.Place(note.localPath.GetText(), note.request);
                s.takeFailed = note.request == c.takeFails;
                return !s.takeFailed;
            };
            auto show = [&](const CQMRequest&, const TestNote& note, const CQMRequestResponse* a) {
                Seen& s = seen[size_t(note.request - 1)];
                const char want = c.held[note.request - 1];
                s.shown = true;
                s.answered = a != nullptr;
                s.held = server.BundlesReadBy(want >= '1' && want <= '9' ? want - '0' : 0);
            };
            auto link = [&](CQMRequestResponse&, TestNote& note) {
                Seen& s = seen[size_t(note.request - 1)];
                s.linkRan = true;
                if (note.request == c.linkThrows) throw std::bad_alloc();
                if (c.leftByLink.count(note.request)) return;
                note.linked = disk.PlaceIfAbsent(note.localPath.GetText(), note.request);
                s.placedByLink = note.linked;
            };
            Bundle bundle(command, settings, take, show,
                          c.link ? Bundle::LinkHandler(link) : nullptr);
            try {
                for (size_t n = 0; n < count; ++n) {
                    TestNote note;
                    note.repository = "Main/src";
                    note.branch = "Main";
                    note.localPath = c.paths[n];
                    note.request = int(n + 1);
                    results +=
                        bundle.Add(std::make_unique<CQMRequest>(kFileRequestId), 0, std::move(note))
                            ? '+'
                            : '-';
                }
                results += '/';
                results += bundle.Send() ? '+' : '-';
            } catch (const std::bad_alloc&) {
                results += '!';
            }
            failed = bundle.Failed();
            fileFailed = bundle.FileFailed();
        }
        const std::string errors = command.errorText.GetText();
        std::string outcomes;
        std::string held;
        for (size_t n = 0; n < count; ++n) {
            const Seen& s = seen[n];
            const bool named =
                errors.find("Not placed: " + std::string(c.paths[n]) + "\n") != std::string::npos;
            char outcome = '.';
            if (named) {
                outcome = 'N';
            } else if (s.shown && !s.answered) {
                outcome = 'R';
            } else if (s.takeFailed) {
                outcome = 'F';
            } else if (s.taken) {
                outcome = s.placedByLink ? 'L' : s.linkRan ? 'l' : 'T';
            }
            outcomes += outcome;
            held += s.shown ? char('0' + s.held) : '.';
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(held, c.held);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(fileFailed, c.fileFailed);
        if (*c.error) {
            EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
        // Each path's files land in the order of their requests, however they were placed.
        for (const auto& [path, placed] : disk.files) {
            EXPECT_TRUE(std::is_sorted(placed.begin(), placed.end())) << path;
        }
    }
}

// Only the caller's thread sends and hands out: a Link that sends stops a debug build at once,
// where it would race the caller's thread for the slots (a suite of its own, which the
// ThreadSanitizer pass leaves out: it would report that race before the check stops it).
using FileBundleThreadRule = FileBundleEngine;

TEST_F(FileBundleThreadRule, ALinkThatSendsStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a build with NDEBUG has no checks";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto sendFromLink = [] {
        ScriptedServer server{ServerScript()};
        BundleCommand command;
        FileBundleSettings settings;
        settings.maxRequests = kBundleRequests;
        settings.overlap = true;
        Bundle* self = nullptr;
        Bundle bundle(
            command, settings, [](CQMRequest&, CQMRequestResponse&, TestNote&) { return true; },
            nullptr, [&self](CQMRequestResponse&, TestNote&) { self->Send(); });
        self = &bundle;
        for (int n = 1; n <= 5; ++n) {
            TestNote note;
            note.localPath.AppendInt(n);
            bundle.Add(std::make_unique<CQMRequest>(kFileRequestId), 0, std::move(note));
        }
        bundle.Send();
    };
    EXPECT_DEATH(sendFromLink(), "debug check failed: OnCallersThread");
#endif
}

}  // namespace
