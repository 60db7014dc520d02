#pragma once
// The stand-in server's file bodies, bundles and files: it takes upload bodies in (pieces of
// 8,192, the abort pattern tested on each raw piece, one keystream per body, the CRC trailer
// checked, inflated when compressed), serves download bodies (plain or compressed, with the
// faults a test queues; a large stored one sent whole is enciphered on a thread beside the
// socket), collects a bundle with all its sub-requests before it answers, and keeps the files
// it was sent or seeded with under their names. The same handlers serve a second server that
// plays the proxy for file fetches.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testserver/FaultScript.h"

class CQMRequest;
class CQMRequestBundledRequest;
class CQMRequestFileTransferResponse;
class CSCMRequestGetFile;
class TestServer;
class TestServerSession;
struct FileTransferFields;
struct ReceivedMessage;

// An upload body as the server took it in, held in memory.
struct ReceivedBody {
    ReceivedBody() = default;
    ReceivedBody(const ReceivedBody&) = delete;
    ReceivedBody& operator=(const ReceivedBody&) = delete;

    std::string bytes;      // the plain bytes (inflated when they came compressed)
    bool stored = false;    // the file store took the bytes over
    uint32_t wireSize = 0;  // bytes of the body on the wire
    uint32_t trailer = 0;
    uint32_t wireCrc = 0;   // CRC-32 of the wire bytes as they were decrypted
    uint32_t plainCrc = 0;  // CRC-32 of the plain bytes
    uint64_t plainSize = 0;
    bool aborted = false;     // the sender sent the abort pattern
    bool whole = false;       // every byte and the trailer arrived
    bool crcMatches = false;  // the trailer is the CRC of the bytes
    bool inflated = true;     // false when a compressed body did not inflate
};

// Reads the body that follows an upload request's frame.
std::shared_ptr<ReceivedBody> ReadUploadBody(TestServerSession& session,
                                             const FileTransferFields& fields);
// The content of the body that came with the upload being answered ("" when none came and
// none was announced); false, with the text a server answers, when one was announced
// (announcedSize) and did not arrive whole.
bool TakeUploadContent(TestServerSession& session, uint32_t announcedSize, std::string& content,
                       std::string& refusal);
// Sends the body that follows a file answer's frame, as the faults say.
void SendDownloadBody(TestServerSession& session, CQMRequestFileTransferResponse& answer,
                      const std::vector<Fault>& faults);
// Reads the sub-requests that follow a bundle's frame, with their bodies, and records each.
void ReadBundle(TestServerSession& session, CQMRequestBundledRequest& bundle,
                ReceivedMessage& record);
// The bundle answer, then each sub-request dispatched in order (fewer with BundleShort; with
// BundleExtra the last one again, as many more times as the fault says).
void AnswerBundle(TestServerSession& session, CQMRequestBundledRequest& bundle);

class TestServerFiles {
public:
    TestServerFiles();
    ~TestServerFiles();
    TestServerFiles(const TestServerFiles&) = delete;
    TestServerFiles& operator=(const TestServerFiles&) = delete;

    // Keeps a copy of the bytes, or of a file, under the name.
    bool PutBytes(const std::string& name, const std::string& bytes);
    bool PutFile(const std::string& name, const std::string& path);
    // Takes an upload's bytes over under the name (the body keeps none of them).
    bool Keep(const std::string& name, ReceivedBody& body);
    // The server's own copy of a named file; empty when it has none.
    std::string Find(const std::string& name) const;

    // Registers the handlers: archive (0x35) stores the upload under its name, retrieve (0x36,
    // 0x19A) and get-file (0x616) serve a named file, client-to-proxy (0x6BB) serves a file by
    // its reference. Get-file answers send the client to the proxy when one is set and the
    // request asks for a proxy.
    void Install(TestServer& server);
    // With always set, answers name the proxy even when the request did not ask for one.
    void SetProxy(const std::string& host, uint16_t port, bool always = false);
    // Whether the answer to the get-file request names the proxy (at host and port) instead of
    // carrying the file.
    bool SendsToProxy(const CSCMRequestGetFile& get, std::string& host, uint16_t& port) const;

private:
    std::string NewPath();
    // Files the name under the path; a copy it had before goes (the mutex is held).
    void Store(const std::string& name, const std::string& path);
    void Serve(TestServerSession& session, CQMRequest& request,
               CQMRequestFileTransferResponse& answer, const std::string& name);

    mutable std::mutex mutex;
    std::string directory;
    uint32_t next = 0;
    std::map<std::string, std::string> files;
    std::string proxyHost;
    uint16_t proxyPort = 0;
    bool proxyAlways = false;
};
