#pragma once
// The bundle engine of the per-file commands. A command adds one request per file with a note
// of its own (where the file goes, what it was); the engine fills the bundle, sends it when it
// holds its limit of requests or bytes (or when the command asks), pairs every sub-request
// with its sub-answer, reports each refused one on the command, and hands the command each
// request with its answer and note, in order.
//
// Contract:
// - Only the bundle carries the session id: its sub-requests keep 0xFFFFFFFF and belong to the
//   bundle's session. Progress messages of the exchange are dropped.
// - A sub-answer counts as refused when it is missing, carries the error flag or a non-zero
//   status, or is not of the Answer type. The engine reports it (the server's text, else the
//   status text, for note.repository and note.branch), and the bundle's result is false.
// - Note is the command's per-request record (FileBundleNote below): repository and branch for
//   that report, localPath where its file goes.
// - Show (optional) runs for every sub-request before its answer is judged, with the answer
//   when it was not refused: the place for the per-file output line.
// - Take runs for every accepted answer; false means the file failed after the server
//   accepted it (the command reported why). The other files go on either way.
// - Send returns false when the exchange failed (reported) or any sub-answer was refused;
//   FileFailed tells whether a Take failed. Both stay set until Clear.
// - With overlap, a bundle that fills up goes out as soon as the answer before it is read,
//   and that answer's Show and Take run while the server works on the new bundle (with Link,
//   the answer before that one's: its own files are being linked then); Send hands out every
//   answer read. The order on the wire stays: each answer is read to its end
//   before the next request goes out, so Show and Take must send nothing to the server then
//   (the session refuses a request while an answer is awaited). A command ends with Send.
// - Add and Send come from one thread: the one that added the first request while the engine
//   held nothing (checked in debug builds). Show and Take run on it; Link never calls the
//   engine.
// - Link (optional, with overlap) runs for every accepted answer of a bundle once it is read,
//   from the first bundle that fills up on (one that only Send sends, with none linked before
//   it, is not linked), on threads of the engine's own (kLinkThreads, each with its share of
//   the files; all of a local path's files on the same one, in order) while this thread fills
//   and sends the next bundle, hands out the answer before and reads the next answer; Show and
//   Take follow on this thread after that. A path that the bundle handed out meanwhile also
//   holds is left to Take, so that each path's files land in order. Link may
//   only put received files in place where nothing is (a link that never replaces) and mark
//   the note so: it touches nothing else of the command, and nothing of the connection. While
//   a Link can run, plain bodies of up to kHeldBodyLimit bytes are held in memory as the
//   answer is read (FileTransferFields::WriteHeldBody writes one into a file): the Link writes
//   them on its thread, and what it did not place is written by Take's own road. At most
//   three bundles' answers are held at once (being read, linked, handed out).
// - A command whose receive options set refusedBodyFailsFile (get, check-out, undo's get,
//   check-in, add) reports each body that did not become a file from its answer's
//   ReceivedBodyFailure, held or not: a body the disk refuses as it arrives comes to Take
//   without a file and with the system's reason, and the bundle goes on on the same session.
// - A Link that fails (it threw: only a failed allocation throws) ends the command on this
//   thread as the same failure here would: the files a Link put in place are handed out, so
//   each is recorded; every other file of the answers held is named in the error text as not
//   placed (its received body goes with its answer, so nothing stands under its name); then
//   what the Link threw goes on up from Add or Send. With Link, Note also has the bool linked
//   (LinkedFileBundleNote), which Link sets for a file it put in place.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "commands/BackgroundWork.h"
#include "commands/CSCMCLICommand.h"
#include "core/DebugCheck.h"
#include "core/protocol/ReceiveOptions.h"
#include "messages/BundleMessages.h"

// What the engine needs of a command's note: the file's repository and branch, for the report
// of a refused sub-answer, and its local path, which picks the link thread of its files and
// names a file not placed. A note moves from the bundle being filled into the answers held.
template <class Note>
concept FileBundleNote = std::movable<Note> && requires(const Note& note) {
    { note.repository } -> std::same_as<const CQMString&>;
    { note.branch } -> std::same_as<const CQMString&>;
    { note.localPath } -> std::same_as<const CQMString&>;
};
// The note of a command with Link: also whether the Link put its file in place.
template <class Note>
concept LinkedFileBundleNote = FileBundleNote<Note> && requires(Note& note) {
    { note.linked } -> std::same_as<bool&>;
};

// What a command fixes about its bundles.
struct FileBundleSettings {
    uint32_t maxRequests = 30;  // sent when it holds this many requests
    uint64_t maxBytes = 0;      // or when its files exceed this many bytes (0: no byte limit)
    uint32_t bundleValue = 1;   // the bundle's value and byte list as the server expects them
    std::vector<uint8_t> byteList;
    bool countFileBytes = false;  // keep the bundle's running file-byte total
    bool overlap = false;         // the next bundle goes out before this one's files are placed
    // How the answers' bodies are received: where they are made (SetBodyFolder moves it),
    // whether a proxy connection compresses, and whether a body the disk refuses fails only
    // its own file (always so with Link). The engine sets the held-body limit itself.
    ReceiveOptions receive;
};

// Sends the bundle; false with the code and the reason when it could not go out.
bool SendFileBundle(CSCMRequestBundledRequests& bundle, uint8_t& code, CQMString& reason);
// Reports a bundle that could not go out.
void ReportFileBundleSendFailure(CSCMCLICommand& command, uint8_t code, const CQMString& reason);
// The threads that link the files of one bundle, and the largest body held in memory for them.
inline constexpr size_t kLinkThreads = 3;
inline constexpr uint32_t kHeldBodyLimit = 32 * 1024;
// Reads the answer of the bundle SendFileBundle sent and pairs it with its requests (a
// missing sub-answer becomes a failed one); null after the failure was reported. The receive
// takes the command's options, and with holdBodies, plain bodies of up to kHeldBodyLimit bytes
// stay in memory; with the options' refusedBodyFailsFile, a body the disk refuses fails only
// its own file (its answer comes without one, the reason in ReceivedBodyFailure). A body folder
// that refused a file is emptied in receive, so that the later bundles go to the system's folder at
// once.
CQMRequestBundledRequestResponse* AwaitFileBundle(CSCMCLICommand& command,
                                                  CSCMRequestBundledRequests& bundle,
                                                  std::unique_ptr<CQMRequestResponse>& reply,
                                                  ReceiveOptions& receive, bool holdBodies);
// A hash of a local path: the link thread of its files, and a quick test for a path met before.
uint32_t LinkHashOf(const CQMString& localPath);
// Whether a sub-answer was refused, by the rule of the engine.
bool IsRefusedSubAnswer(const CQMRequestResponse* sub);
// Reports a refused sub-answer (an error without a status still fails) and ends the line.
void ReportSubAnswerFailure(CSCMCLICommand& command, const CQMRequestResponse* sub,
                            const CQMString& repository, const CQMString& branch);
// Says that a failed link (what it threw) stopped the command.
void ReportLinkFailure(CSCMCLICommand& command, const std::exception_ptr& why);
// Names one file the server gave that was not placed, on its own line.
void ReportFileNotPlaced(CSCMCLICommand& command, const CQMString& localPath);

// The engine's states, for whoever changes it (a command needs only the contract above).
// Three slots hold the bundles of an exchange:
//   m_Bundle  the bundle being filled: requests added, not sent yet; m_Notes has a note for
//             each.
//   m_Read    the bundle whose answer was read last, not handed out yet. Its links run (a
//             flag of m_Linking set) from StartLinks until WaitForLinks.
//   m_Done    the bundle read before m_Read, its links ended, not handed out yet.
// Between two calls the answers held put the engine in one of three states; in each, m_Bundle
// may be filling:
//   NONE_HELD  m_Read and m_Done are empty and no link runs. The thread of the next Add
//              becomes the caller's thread.
//   READ       (overlap) m_Read holds an answer; with Link its links may run.
//   READ_DONE  (overlap and Link) m_Done and m_Read hold answers; m_Read's links may run.
// An exchange sends m_Bundle, hands out m_Done, and m_Read too when no link runs on it, while
// the server works, then reads the answer: m_Read moves to m_Done and the answer becomes
// m_Read, whose links start with keepRead or once any bundle was linked. Send ends in
// NONE_HELD, and so does any exchange whose send failed or whose answer did not come (what was
// held is handed out first); only a failed Link ends an exchange elsewhere, by a throw.
// Invariants (checked in debug builds as each exchange begins and ends):
//   1. m_Done holds a bundle only while m_Read holds one, and no link runs on m_Done.
//   2. Links run only on m_Read, only with a Link handler and overlap; m_Read is moved (handed
//      out, moved on to m_Done, dropped) only while none runs.
//   3. Without overlap no answer is held between calls.
//   4. A held bundle has its answer, paired: a note and a sub-answer for each sub-request.
//   5. Answers are handed out in the order their bundles went out: m_Done before m_Read,
//      m_Read before the answer read next.
//   6. A local path of m_Read that m_Done also holds is left to Take, never linked: m_Done is
//      handed out while m_Read's links run, and its file of that path must land first. Within
//      one bundle a path's files are linked on one thread, in order.
// Threads: only the caller's thread adds, sends, reads, hands out (Show, Take) and reports
// (checked in debug builds where it sends and hands out); a link thread runs Link for its share
// of m_Read and touches nothing else of the engine.
template <FileBundleNote Note, class Answer = CQMRequestResponse>
class CSCMCLIFileBundle {
public:
    using ShowHandler = std::function<void(const CQMRequest&, const Note&, const Answer*)>;
    using TakeHandler = std::function<bool(CQMRequest&, Answer&, Note&)>;
    using LinkHandler = std::function<void(Answer&, Note&)>;

    CSCMCLIFileBundle(CSCMCLICommand& command, FileBundleSettings settings, TakeHandler take,
                      ShowHandler show = nullptr)
        : m_Command(command),
          m_Settings(std::move(settings)),
          m_Take(std::move(take)),
          m_Show(std::move(show)) {}
    // With a Link handler (null: none), whose note says whether it placed the file.
    CSCMCLIFileBundle(CSCMCLICommand& command, FileBundleSettings settings, TakeHandler take,
                      ShowHandler show, LinkHandler link) requires LinkedFileBundleNote<Note>
        : CSCMCLIFileBundle(command, std::move(settings), std::move(take), std::move(show)) {
        m_Link = std::move(link);
    }

    // Links still running end before the answers they work on go.
    ~CSCMCLIFileBundle() { (void)WaitForLinks(); }
    CSCMCLIFileBundle(const CSCMCLIFileBundle&) = delete;
    CSCMCLIFileBundle& operator=(const CSCMCLIFileBundle&) = delete;

    // Adds one request of a file of that many bytes; sends the bundle when it is full. False
    // when that send failed, or (with overlap) a sub-answer of the bundle before was refused.
    bool Add(std::unique_ptr<CQMRequest> request, uint64_t bytes, Note note) {
        if (!HasPending()) m_Caller = std::this_thread::get_id();
        VLMX_DEBUG_CHECK(OnCallersThread());
        if (!m_Bundle) Start();
        m_Bytes += bytes;
        if (m_Settings.countFileBytes) {
            const uint64_t total = uint64_t(m_Bundle->fileBytes) + bytes;
            m_Bundle->fileBytes = uint32_t(total > 0xFFFFFFFFu ? 0xFFFFFFFFu : total);
        }
        m_Bundle->AddSubRequest(std::move(request));
        m_Notes.push_back(std::move(note));
        const bool full = m_Bundle->subRequests.size() >= m_Settings.maxRequests ||
                          (m_Settings.maxBytes != 0 && m_Bytes > m_Settings.maxBytes);
        return !full || Exchange(m_Settings.overlap);
    }

    // Sends what is pending and hands out every answer read; true when nothing was pending.
    bool Send() { return Exchange(false); }
    // The bodies of the answers read from now on are made in that folder (empty: the system's
    // temporary folder): a command moves it next to each target, so that placing a file is a
    // rename within one file system.
    void SetBodyFolder(const CQMString& folder) {
        m_Settings.receive.temporaryDirectory.Assign(folder);
    }

    bool HasPending() const {
        return m_Bundle != nullptr || m_Read.bundle != nullptr || m_Done.bundle != nullptr;
    }
    // A Take failed since the last Clear.
    bool FileFailed() const { return m_FileFailed; }
    // A send failed or a sub-answer was refused since the last Clear.
    bool Failed() const { return m_Failed; }
    void Clear() { m_FileFailed = m_Failed = false; }

private:
    // A bundle whose answer is read and not yet handed out.
    struct ReadBundle {
        std::unique_ptr<CSCMRequestBundledRequests> bundle;
        std::unique_ptr<CQMRequestResponse> reply;
        CQMRequestBundledRequestResponse* answer = nullptr;
        std::vector<Note> notes;
        std::vector<uint32_t> hashes;  // of the notes' local paths, once linked
        std::vector<uint8_t> shares;   // the link thread of each, or kLeftToTake
    };
    static constexpr uint8_t kLeftToTake = 0xFF;

    bool OnCallersThread() const { return std::this_thread::get_id() == m_Caller; }
    static bool IsPaired(const ReadBundle& read) {
        if (!read.bundle) return !read.answer && read.notes.empty();
        const size_t count = read.bundle->subRequests.size();
        return read.answer && read.notes.size() == count &&
               read.answer->subResponses.size() == count;
    }
    // The invariants of the states above, in debug builds.
    void CheckStates() const {
        VLMX_DEBUG_CHECK(!m_Done.bundle || m_Read.bundle);
        VLMX_DEBUG_CHECK(!Linking() || (m_Read.bundle && m_Link && m_Settings.overlap));
        VLMX_DEBUG_CHECK(m_Settings.overlap || (!m_Read.bundle && !m_Done.bundle));
        VLMX_DEBUG_CHECK(IsPaired(m_Read) && IsPaired(m_Done));
        VLMX_DEBUG_CHECK(m_Bundle ? m_Notes.size() == m_Bundle->subRequests.size()
                                  : m_Notes.empty());
    }

    void Start() {
        m_Bundle = std::make_unique<CSCMRequestBundledRequests>();
        m_Bundle->bundleValue = m_Settings.bundleValue;
        m_Bundle->byteList = m_Settings.byteList;
        m_Bytes = 0;
    }
    bool Fail() {
        m_Failed = true;
        return false;
    }

    // Sends the pending bundle and reads its answer. While the server works on it, the answer
    // read before is handed out, or, while that one's files are being linked, the one before
    // it. keepRead leaves the answers not handed out for the next exchange.
    bool Exchange(bool keepRead) {
        VLMX_DEBUG_CHECK(OnCallersThread() || !HasPending());
        CheckStates();
        const bool result = ExchangeSlots(keepRead);
        CheckStates();
        VLMX_DEBUG_CHECK(keepRead || !HasPending());
        return result;
    }
    // The exchange itself, between the checks of the states.
    bool ExchangeSlots(bool keepRead) {
        bool result = true;
        if (m_Bundle) {
            ReadBundle next;
            next.bundle = std::move(m_Bundle);
            next.notes = std::move(m_Notes);
            m_Notes.clear();
            m_Bytes = 0;
            uint8_t code = 0;
            CQMString reason;
            VLMX_DEBUG_CHECK(OnCallersThread());
            if (!SendFileBundle(*next.bundle, code, reason)) {
                if (!WaitForLinks()) StopAfterLinkFailure({&m_Done, &m_Read, &next});
                HandOut(Take(m_Done));
                HandOut(Take(m_Read));
                ReportFileBundleSendFailure(m_Command, code, reason);
                return Fail();
            }
            result = HandOut(Take(m_Done));
            if (!Linking()) result = HandOut(Take(m_Read)) && result;
            next.answer = AwaitFileBundle(m_Command, *next.bundle, next.reply, m_Settings.receive,
                                          m_Link && m_Settings.overlap);
            if (!WaitForLinks()) StopAfterLinkFailure({&m_Read, &next});
            if (!next.answer) {
                HandOut(Take(m_Read));
                return Fail();
            }
            m_Done = Take(m_Read);
            m_Read = std::move(next);
            // Once one bundle was linked, every later one is: the last one too, whose links
            // still run beside the handing out of the one before.
            if (keepRead || m_Linked) StartLinks(m_Done);
        }
        if (!keepRead) {
            result = HandOut(Take(m_Done)) && result;
            if (!WaitForLinks()) StopAfterLinkFailure({&m_Read});
            result = HandOut(Take(m_Read)) && result;
        }
        return result || Fail();
    }

    ReadBundle Take(ReadBundle& read) {
        VLMX_DEBUG_CHECK(&read != &m_Read || !Linking());
        ReadBundle out = std::move(read);
        read = ReadBundle();
        return out;
    }

    // Starts the links of the bundle read last, each thread with its share, where threads can
    // be had (a share without one is left to Take). A path that the bundle before (handed out
    // while they run) also holds is left to Take, so that each path's files land in order.
    void StartLinks(ReadBundle& before) {
        if (!m_Link || !m_Settings.overlap) return;
        VLMX_DEBUG_CHECK(!Linking());
        ReadBundle& read = m_Read;
        const size_t count = read.bundle->subRequests.size();
        if (before.bundle && before.hashes.empty()) HashPaths(before);
        HashPaths(read);
        read.shares.resize(count);
        for (size_t n = 0; n < count; ++n) {
            read.shares[n] = uint8_t(read.hashes[n] % kLinkThreads);
            for (size_t b = 0; before.bundle && b < before.hashes.size(); ++b) {
                if (before.hashes[b] == read.hashes[n] &&
                    before.notes[b].localPath == read.notes[n].localPath) {
                    read.shares[n] = kLeftToTake;
                }
            }
        }
        for (size_t k = 0; k < kLinkThreads; ++k) {
            m_Linking[k] = m_Linkers[k].Start([this, k] { Link(m_Read, k); });
            m_Linked = m_Linked || m_Linking[k];
        }
    }
    bool Linking() const {
        return std::find(m_Linking.begin(), m_Linking.end(), true) != m_Linking.end();
    }
    // Waits for the links running; false when one of them failed (m_LinkFailure).
    bool WaitForLinks() {
        for (size_t k = 0; k < kLinkThreads; ++k) {
            if (m_Linking[k]) {
                std::exception_ptr failed = m_Linkers[k].Wait();
                if (failed && !m_LinkFailure) m_LinkFailure = std::move(failed);
            }
            m_Linking[k] = false;
        }
        return !m_LinkFailure;
    }
    static bool IsLinked(const Note& note) {
        if constexpr (LinkedFileBundleNote<Note>) {
            return note.linked;
        } else {
            return false;  // a command without Link
        }
    }
    // Ends the command after a failed link, with the answers held that are not handed out.
    [[noreturn]] void StopAfterLinkFailure(std::initializer_list<ReadBundle*> held) {
        VLMX_DEBUG_CHECK(OnCallersThread() && !Linking());
        ReportLinkFailure(m_Command, m_LinkFailure);
        for (ReadBundle* read : held) {
            for (size_t n = 0; read->bundle && n < read->bundle->subRequests.size(); ++n) {
                Note& note = read->notes[n];
                auto* sub =
                    read->answer
                        ? dynamic_cast<CQMRequestResponse*>(read->answer->subResponses[n].get())
                        : nullptr;
                auto* typed = IsRefusedSubAnswer(sub) ? nullptr : dynamic_cast<Answer*>(sub);
                if (typed && IsLinked(note)) {
                    CQMRequest& request = *read->bundle->subRequests[n];
                    if (m_Show) m_Show(request, note, typed);
                    m_Take(request, *typed, note);
                } else if (sub && !typed) {
                    ReportSubAnswerFailure(m_Command, sub, note.repository, note.branch);
                } else {
                    ReportFileNotPlaced(m_Command, note.localPath);
                }
            }
        }
        std::rethrow_exception(m_LinkFailure);
    }
    static void HashPaths(ReadBundle& read) {
        read.hashes.resize(read.notes.size());
        for (size_t n = 0; n < read.notes.size(); ++n) {
            read.hashes[n] = LinkHashOf(read.notes[n].localPath);
        }
    }

    // Link for each accepted answer of a bundle read that is in that share.
    void Link(ReadBundle& read, size_t share) {
        for (size_t n = 0; n < read.bundle->subRequests.size(); ++n) {
            if (read.shares[n] != share) continue;
            auto* sub = dynamic_cast<CQMRequestResponse*>(read.answer->subResponses[n].get());
            auto* typed = IsRefusedSubAnswer(sub) ? nullptr : dynamic_cast<Answer*>(sub);
            if (typed) m_Link(*typed, read.notes[n]);
        }
    }

    // Show and Take for each request of the bundle read last; false when one was refused.
    bool HandOut(ReadBundle read) {
        if (!read.bundle) return true;
        VLMX_DEBUG_CHECK(OnCallersThread());
        bool result = true;
        for (size_t n = 0; n < read.bundle->subRequests.size(); ++n) {
            CQMRequest& request = *read.bundle->subRequests[n];
            Note& note = read.notes[n];
            auto* sub = dynamic_cast<CQMRequestResponse*>(read.answer->subResponses[n].get());
            auto* typed = IsRefusedSubAnswer(sub) ? nullptr : dynamic_cast<Answer*>(sub);
            if (m_Show) m_Show(request, note, typed);
            if (!typed) {
                ReportSubAnswerFailure(m_Command, sub, note.repository, note.branch);
                result = false;
                continue;
            }
            if (!m_Take(request, *typed, note)) m_FileFailed = true;
        }
        return result;
    }

    CSCMCLICommand& m_Command;
    FileBundleSettings m_Settings;
    TakeHandler m_Take;
    ShowHandler m_Show;
    LinkHandler m_Link;
    std::array<BackgroundWork, kLinkThreads> m_Linkers;
    std::array<bool, kLinkThreads> m_Linking{};  // the links of m_Read run on that thread
    bool m_Linked = false;                       // a bundle was linked on a thread
    std::exception_ptr m_LinkFailure;            // what a failed link threw
    std::thread::id m_Caller;                    // the thread that adds, sends and hands out
    std::unique_ptr<CSCMRequestBundledRequests> m_Bundle;
    std::vector<Note> m_Notes;
    ReadBundle m_Read;
    // The bundle read before m_Read, its files linked, not yet handed out.
    ReadBundle m_Done;
    uint64_t m_Bytes = 0;
    bool m_FileFailed = false;
    bool m_Failed = false;
};
