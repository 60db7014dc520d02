/*
 * Moves file bodies over a session's socket, answers bundled requests, and keeps named files in a
 * temporary folder. An upload is read in pieces that are decrypted, summed and, after the trailer
 * matches, inflated; the archive handler then passes the result to the store. A download goes the
 * other way: a handler finds the file's path by name and attaches it to the answer, and the body
 * sender reads, sums and encrypts it piece by piece or hands a large stored body to a second
 * thread. Both directions use the session's one cipher, so pieces must pass through it in wire
 * order. The store's map, file counter and proxy settings are shared between sessions under one
 * mutex.
 */
#include "testserver/TestServerFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

#include "core/compress/COVDecompressor.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"
#include "core/net/BlockRing.h"
#include "core/net/BodyBlocks.h"
#include "core/protocol/CQMRequestArchiveFile.h"
#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/CQMRequestRetrieveArchivedFile.h"
#include "core/protocol/FileBodyStream.h"
#include "core/protocol/StatusCodes.h"
#include "messages/GetFileMessages.h"
#include "messages/ProxyMessages.h"
#include "testserver/TestServer.h"
#include "testserver/TestServerContent.h"
#include "testserver/TestServerSession.h"

namespace {

constexpr uint8_t kAbortedStatus = cmdstat::kOperationCancelled;
// Shares its code with kNoSuchFileStatus, so a client can tell a failed transfer from an unknown
// name by the answer's text alone.
constexpr uint8_t kTransferFailedStatus = cmdstat::kRecordNotFound;
constexpr uint8_t kInflateFailedStatus = cmdstat::kGeneral;
constexpr uint8_t kNoSuchFileStatus = cmdstat::kRecordNotFound;

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the store's folder would be made at the root.
    return tmp && *tmp ? tmp : "/tmp";
}

CQMString PathText(const std::string& path) {
    CQMString s;
    s.SetFromUtf8Text(path.c_str());
    return s;
}

// Crypts one piece of a body under the session key: the first piece starts the keystream.
void CryptPiece(TestServerSession& session, uint8_t* bytes, uint32_t n, bool first) {
    if (!session.IsEncrypted()) return;
    // Rescheduling the key in a later piece would restart the keystream, and the other end would
    // decrypt the rest to garbage. Pieces must therefore come here in order, once each.
    if (first) session.GetCrypt().Rc4KeySchedule();
    session.GetCrypt().Rc4CryptBytes(bytes, n);
}

// A large stored body is enciphered in blocks of this many bytes, with this many blocks between
// the cipher's thread and the socket.
constexpr uint32_t kStoredBodyBlock = 32 * kFileBodyPiece;
constexpr uint32_t kStoredBodyBlocks = 16;

// Sends a whole stored body in one go: plain straight from the content, encrypted through a
// thread that copies and enciphers each block while this one sends the blocks before it. The
// bytes are those the road piece by piece sends, since the pieces lie back to back under one
// keystream. False, with nothing sent, when no thread could be had.
bool SendStoredBody(TestServerSession& session, const StoredContent& content) {
    CQMSocket& socket = session.GetSocket();
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
    const auto size = uint32_t(content.size());
    if (!session.IsEncrypted()) {
        socket.Send(bytes, size, 0);
        return true;
    }
    // With pieces of 8,192 bytes a block is 262,144 bytes, and the 16 blocks bound the memory at 4
    // MiB however large the body is.
    BlockRing ring(kStoredBodyBlock, kStoredBodyBlocks);
    COVCrypt& cipher = session.GetCrypt();
    std::thread enciphering;
    try {
        // From here until the join the cipher belongs to this thread; the sending side must not
        // touch it. The lambda holds references to the ring, the size and the cipher, so they have
        // to outlive it.
        enciphering = std::thread([&] {
            cipher.Rc4KeySchedule();
            for (uint32_t at = 0; at < size;) {
                uint8_t* block = ring.TakeFree();
                // A null block means the sending side has given up, so the rest is not enciphered.
                if (!block) return;
                // The last block is shorter: a body of 600,000 bytes goes as 262,144, 262,144 and
                // 75,712.
                const uint32_t n = std::min(size - at, kStoredBodyBlock);
                // The cipher works in place, so it gets a copy; the stored content must stay plain
                // for the next download.
                std::memcpy(block, bytes + at, n);
                cipher.Rc4CryptBytes(block, n);
                ring.Hand(n, 0);
                at += n;
            }
            // Marks the end of the body, which lets the sending loop finish once it has drained
            // the filled blocks.
            ring.Close();
        });
    } catch (const std::system_error&) {
        // The key schedule runs inside the thread, so at this point the cipher is untouched and
        // the caller can still send the body piece by piece.
        return false;
    }
    BlockRing::Block block;
    while (ring.TakeFilled(block)) {
        if (socket.Send(block.bytes, block.size, 0) < 0) {
            ring.Cancel();  // the connection failed: the rest has nowhere to go
            break;
        }
        ring.Pass(block);
    }
    // Needed on the cancelled path too: destroying a thread that is still joinable terminates the
    // program, and the thread uses this function's locals.
    enciphering.join();
    return true;
}

// Replaces the body's bytes with their inflated form. On failure they stay as they came, still
// compressed, and the caller records the result in the body's inflated flag.
bool Inflate(ReceivedBody& body) {
    CQMMemFile source;
    source.Reserve(uint32_t(body.bytes.size()));
    if (source.Write(body.bytes.data(), uint32_t(body.bytes.size())) !=
        int32_t(body.bytes.size())) {
        return false;
    }
    CQMMemFile plain;
    COVDecompressor decompressor;
    // Caps the output, so a small body cannot inflate without limit in memory.
    decompressor.maximumOutput = uint32_t(CQMFile::kMaxSendableSize);
    if (decompressor.DecompressFile(source, plain) != 0) return false;
    const char* inflated = reinterpret_cast<const char*>(plain.Content());
    // An empty result may have no buffer, and a string must not be assigned from a null pointer.
    body.bytes.assign(inflated ? inflated : "", plain.GetSize());
    return true;
}

}  // namespace

// The result is never null. A failed or short receive returns early with whole and crcMatches
// still false, so callers must test the flags before they use the bytes. An empty body skips the
// loop and matches a trailer of 0.
std::shared_ptr<ReceivedBody> ReadUploadBody(TestServerSession& session,
                                             const FileTransferFields& fields) {
    auto body = std::make_shared<ReceivedBody>();
    body->wireSize = fields.size;
    CQMSocket& socket = session.GetSocket();
    const uint32_t limit = session.GetServer().options.frameSeconds;
    std::vector<uint8_t> piece(std::min(fields.size, kFileBodyPiece));
    body->bytes.reserve(fields.size);
    uint32_t received = 0;
    bool first = true;
    while (received < fields.size) {
        const uint32_t n = std::min(fields.size - received, kFileBodyPiece);
        if (socket.Receive(piece.data(), n, 0, limit) != int32_t(n)) return body;
        // The sender's abort is the pattern in a raw piece, before any decryption.
        if (IsAbortPattern(piece.data(), uint32_t(piece.size()))) {
            body->aborted = true;
            // Leaves the loop but not the function: the trailer after an abort is still read, so
            // the next request starts at the right byte. Such a body ends up both aborted and
            // whole.
            break;
        }
        CryptPiece(session, piece.data(), n, first);
        first = false;
        // Summed after decryption but before inflation, so for a compressed body this is the CRC
        // of the compressed bytes.
        body->wireCrc = UpdateCrc32(piece.data(), n, body->wireCrc);
        body->bytes.append(reinterpret_cast<const char*>(piece.data()), n);
        received += n;
    }
    uint8_t trailer[4];
    if (socket.Receive(trailer, 4, 0, limit) != 4) return body;
    std::memcpy(&body->trailer, trailer, 4);
    body->whole = true;
    body->crcMatches = !body->aborted && body->trailer == body->wireCrc;
    // Inflation is tried only on bytes whose CRC matched. After a mismatch the inflated flag keeps
    // its default of true, so it means nothing until crcMatches has been checked.
    if (body->crcMatches && fields.compressed) body->inflated = Inflate(*body);
    // Only an inflated body holds other bytes than those the wire's CRC counted.
    const bool inflated = fields.compressed && body->crcMatches && body->inflated;
    body->plainCrc =
        inflated ? UpdateCrc32(body->bytes.data(), uint32_t(body->bytes.size()), 0) : body->wireCrc;
    body->plainSize = body->bytes.size();
    return body;
}

// A body that was read decides the outcome by its flags; the announced size counts only when there
// is none. The bytes are copied, not moved, and would be empty here if the store's Keep had
// already taken them.
bool TakeUploadContent(TestServerSession& session, uint32_t announcedSize, std::string& content,
                       std::string& refusal) {
    content.clear();
    const std::shared_ptr<ReceivedBody> body = session.GetCurrent().body;
    if (body) {
        if (body->aborted || !body->whole || !body->crcMatches || !body->inflated) {
            refusal = "The file did not arrive whole.";
            return false;
        }
        content = body->bytes;
        return true;
    }
    if (announcedSize == 0) return true;
    refusal = "No file body.";
    return false;
}

void SendDownloadBody(TestServerSession& session, CQMRequestFileTransferResponse& answer,
                      const std::vector<Fault>& faults) {
    CQMFile* source = answer.GetBodySource();
    const uint32_t size = answer.size;
    const Fault* abort = FindFault(faults, FaultKind::BodyAbortAfter);
    const Fault* shortBody = FindFault(faults, FaultKind::BodyShort);
    const bool garble = FindFault(faults, FaultKind::BodyGarbled) != nullptr;
    // The cut takes effect at piece boundaries. With a size of 20,000 and a fault value of 10,000,
    // the pieces at 0 and 8,192 still come from the source, and the last 3,616 bytes go out as
    // '?'. A value at or above the size changes nothing.
    const uint32_t real = shortBody ? std::min(shortBody->value, size) : size;
    if (source && !source->IsOpen()) source->Open(FileReadOnly);
    if (source) source->Rewind();
    // A body sent whole and plain from the content the stand-in keeps ends with the CRC that
    // content carries; any other is summed as it goes.
    const auto* stored = dynamic_cast<const StoredContentFile*>(source);
    const bool known =
        stored && stored->Content().size() == size && real == size && !garble && !abort;
    CQMSocket& socket = session.GetSocket();
    uint32_t crc = 0;
    uint32_t sent = 0;
    // If no thread could be started, sent stays 0 and the loop below sends the whole body instead.
    if (known && size >= kThreadedBodyFrom && SendStoredBody(session, stored->Content())) {
        sent = size;
    }
    std::vector<uint8_t> piece(sent < size ? kFileBodyPiece : 0);
    for (uint32_t pieces = 0; sent < size; ++pieces) {
        const uint32_t n = std::min(size - sent, kFileBodyPiece);
        // The value counts whole pieces sent before the abort. A final short piece is never
        // replaced: a body of 20,000 bytes with a value of 2 goes out in full, since its third
        // piece has 3,616 bytes.
        if (abort && pieces == abort->value && n == kFileBodyPiece) {
            FillAbortPattern(piece.data(), n);
            // Goes out unencrypted, because the receiver looks for the pattern in the raw piece.
            // The trailer still follows the break, with the CRC of the pieces before it.
            socket.Send(piece.data(), n, 0);
            break;
        }
        if (sent >= real) {
            // What a sender's shrunken file could not give goes out as '?', unencrypted.
            std::memset(piece.data(), '?', n);
        } else if (!source || source->Read(piece.data(), n) != int32_t(n)) {
            // A missing source or a short read fills the piece so the announced length is kept.
            // These bytes are neither summed nor encrypted.
            std::memset(piece.data(), '?', n);
        } else {
            // Done before the CRC is taken, so the trailer matches the damaged bytes and the
            // receiver fails at inflating, not at the CRC. The first piece is changed at offsets
            // 64, 161, 258 and so on.
            if (garble && answer.compressed) {
                // Past the form's tag and length, so the stream itself does not inflate.
                for (uint32_t k = sent < 64 ? 64 - sent : 0; k < n; k += 97) piece[k] ^= 0x5A;
            }
            if (!known) crc = UpdateCrc32(piece.data(), n, crc);
            CryptPiece(session, piece.data(), n, pieces == 0);
        }
        socket.Send(piece.data(), n, 0);
        sent += n;
    }
    if (source) source->Close();
    if (known) crc = stored->Content().Crc();
    uint32_t trailer = real < size ? kShortBodyTrailer : crc;
    // The trailer faults apply in order: a flipped bit makes any CRC wrong, and a zero trailer,
    // when also queued, overrides it.
    if (FindFault(faults, FaultKind::BodyWrongCrc)) trailer ^= 0x00010000u;
    if (FindFault(faults, FaultKind::BodyCrcZero)) trailer = 0;
    uint8_t bytes[4];
    std::memcpy(bytes, &trailer, 4);
    socket.Send(bytes, 4, 0);
}

void ReadBundle(TestServerSession& session, CQMRequestBundledRequest& bundle,
                ReceivedMessage& record) {
    for (uint32_t k = 0; k < bundle.count; ++k) {
        ReceivedMessage sub;
        // A request that cannot be read ends the collection early. The record then holds fewer
        // entries than the bundle announced, and AnswerBundle works from those entries.
        if (!session.TakeRequest(sub)) return;
        // Must come before the move below, which empties sub.
        session.GetServer().Record(sub);
        record.subRequests.push_back(std::move(sub));
    }
}

void AnswerBundle(TestServerSession& session, CQMRequestBundledRequest& bundle) {
    const std::vector<Fault> faults = session.GetServer().GetFaults().TakeFor(bundle.typeId);
    // A copy, so the loop's list holds still whatever dispatching does to the session's current
    // message.
    const std::vector<ReceivedMessage> subs = session.GetCurrent().subRequests;
    const Fault* fewer = FindFault(faults, FaultKind::BundleShort);
    const Fault* more = FindFault(faults, FaultKind::BundleExtra);
    // The clamp keeps the unsigned subtraction from wrapping: with 3 sub-requests, a fault value
    // of 1 leaves 2 answers and a value of 5 leaves none.
    const size_t answered = subs.size() - std::min<size_t>(fewer ? fewer->value : 0, subs.size());
    // Stays 0 for an empty bundle, so the loop never computes subs.size() - 1 on an empty list.
    const size_t extra = more && !subs.empty() ? more->value : 0;
    CQMRequestBundledRequestResponse answer(bundle.typeId);
    answer.CopyHeaderFromRequest(bundle);
    answer.resultValue = uint32_t(answered + extra);
    session.SendMessage(answer, faults);
    // Sub-requests travel with session id 0xFFFFFFFF: they belong to the bundle's session, as
    // on a real server. The handlers see them under the bundle's id; the record keeps the
    // wire's.
    for (size_t n = 0; n < answered + extra; ++n) {
        // Indexes past the end repeat the last entry: 3 sub-requests with 2 extra dispatch 0, 1,
        // 2, 2, 2.
        const size_t k = std::min(n, subs.size() - 1);
        CQMRequest* sub = subs[k].message.get();
        const uint32_t wire = sub ? sub->sessionId : 0;
        if (sub && wire == kNoSessionId) sub->sessionId = bundle.sessionId;
        session.DispatchAs(subs[k]);
        if (sub) sub->sessionId = wire;
    }
}

// ---- The file store and its handlers -----------------------------------------------------

TestServerFiles::TestServerFiles() {
    std::string pattern = TemporaryFolder() + "/vlmx-standin-XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern holds the real path afterwards. On
    // failure directory stays empty, and the destructor then removes nothing.
    if (mkdtemp(pattern.data())) directory = pattern;
}

TestServerFiles::~TestServerFiles() {
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
}

std::string TestServerFiles::NewPath() {
    // Disk names come from a counter, so slashes in a client's file name never reach the path.
    // Callers hold the mutex, which keeps two uploads from getting the same number.
    return directory + "/f" + std::to_string(next++);
}

void TestServerFiles::Store(const std::string& name, const std::string& path) {
    const auto it = files.find(name);
    // A reader that already has the old copy open can finish with it, since unlink removes just
    // the name.
    if (it != files.end()) unlink(it->second.c_str());
    files[name] = path;
}

bool TestServerFiles::PutBytes(const std::string& name, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string path = NewPath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) return false;
    // Comes last, so a failed write leaves the name pointing at its earlier copy.
    Store(name, path);
    return true;
}

bool TestServerFiles::PutFile(const std::string& name, const std::string& source) {
    std::lock_guard<std::mutex> lock(mutex);
    const std::string path = NewPath();
    std::error_code error;
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) return false;
    Store(name, path);
    return true;
}

bool TestServerFiles::Keep(const std::string& name, ReceivedBody& body) {
    if (!PutBytes(name, body.bytes)) return false;
    // A fresh string gives the memory back, where clear() would normally keep the capacity. The
    // body's plainCrc and plainSize stay valid for the answer.
    body.bytes = std::string();
    body.stored = true;
    return true;
}

std::string TestServerFiles::Find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = files.find(name);
    return it == files.end() ? std::string() : it->second;
}

void TestServerFiles::SetProxy(const std::string& host, uint16_t port, bool always) {
    std::lock_guard<std::mutex> lock(mutex);
    proxyHost = host;
    proxyPort = port;
    proxyAlways = always;
}

bool TestServerFiles::SendsToProxy(const CSCMRequestGetFile& get, std::string& host,
                                   uint16_t& port) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Port 0 means no proxy is set, even with proxyAlways. On false, host and port are left as the
    // caller had them.
    if (proxyPort == 0 || !(get.useProxy || proxyAlways)) return false;
    host = proxyHost;
    port = proxyPort;
    return true;
}

void TestServerFiles::Serve(TestServerSession& session, CQMRequest& request,
                            CQMRequestFileTransferResponse& answer, const std::string& name) {
    const std::string path = Find(name);
    if (path.empty()) {
        session.SendGenericAnswer(request, kNoSuchFileStatus, ("No such file: " + name).c_str());
        return;
    }
    CQMString text = PathText(path);
    answer.name.SetFromUtf8Text(name.c_str());
    // Owned, not received: the store keeps its file when the answer goes.
    answer.SetFile(std::make_unique<CQMFile>(&text));
    answer.Prepare();
    session.SendAnswer(request, answer);
}

// The handlers capture this store by pointer, so it must outlive the server's use of them.
void TestServerFiles::Install(TestServer& server) {
    server.SetHandler(CQMRequestArchiveFile::kTypeId, [this](TestServerSession& session,
                                                             CQMRequest& request) {
        auto& upload = static_cast<CQMRequestArchiveFile&>(request);
        const std::shared_ptr<ReceivedBody> body = session.GetCurrent().body;
        if (!body)
            return session.SendGenericAnswer(request, kTransferFailedStatus, "No file body.");
        // Tested first because an aborted body also has crcMatches false and would be reported as
        // a CRC mismatch. A body cut off before its trailer does end in that next answer.
        if (body->aborted) return session.SendGenericAnswer(request, kAbortedStatus, "Aborted.");
        if (!body->crcMatches) {
            return session.SendGenericAnswer(request, kTransferFailedStatus, "CRC mismatch.");
        }
        if (!body->inflated) {
            return session.SendGenericAnswer(request, kInflateFailedStatus, "Does not inflate.");
        }
        Keep(upload.name.GetText(), *body);
        CQMRequestArchiveFileResp answer;
        char text[64];
        // Describes the plain bytes, not the wire's: an empty body gives "00000000 0". The longest
        // text, 8 digits, a space and 20 digits, fits the buffer.
        std::snprintf(text, sizeof text, "%08X %llu", unsigned(body->plainCrc),
                      static_cast<unsigned long long>(body->plainSize));
        answer.text.SetFromUtf8Text(text);
        session.SendAnswer(request, answer);
    });
    auto retrieve = [this](TestServerSession& session, CQMRequest& request) {
        auto& wanted = static_cast<CQMRequestRetrieveArchivedFile&>(request);
        CQMRequestRetrieveArchivedFileResp answer;
        Serve(session, request, answer, wanted.name.GetText());
    };
    server.SetHandler(CQMRequestRetrieveArchivedFile::kTypeId, retrieve);
    server.SetHandler(CQMRequestRetrieveArchivedFileSOAP::kTypeId, retrieve);
    server.SetHandler(CSCMRequestGetFile::kTypeId,
                      [this](TestServerSession& session, CQMRequest& request) {
                          auto& get = static_cast<CSCMRequestGetFile&>(request);
                          CSCMRequestGetFileResp answer;
                          std::string host;
                          uint16_t port = 0;
                          if (!SendsToProxy(get, host, port))
                              return Serve(session, request, answer, get.filePath.GetText());
                          // The proxy holds the file: the answer names it and carries no body.
                          answer.SetFlag(MessageFlags::FileFollows, false);
                          answer.proxyAddress.SetFromUtf8Text(host.c_str());
                          answer.proxyPort = port;
                          answer.proxyFileReference.Assign(get.filePath);
                          session.SendAnswer(request, answer);
                      });
    server.SetHandler(CSCMRequestClientToProxyGetFile::kTypeId,
                      [this](TestServerSession& session, CQMRequest& request) {
                          auto& fetch = static_cast<CSCMRequestClientToProxyGetFile&>(request);
                          CSCMRequestClientToProxyGetFileResp answer;
                          // The reference is looked up as a plain name. The get-file answer sends
                          // its file path as the reference, so the proxy's store must hold the
                          // file under that same path.
                          Serve(session, request, answer, fetch.fileReference.GetText());
                      });
}
