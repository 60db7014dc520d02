#include "core/net/FileBodyTransfer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/compress/COVDecompressor.h"
#include "core/compress/CompressorError.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"
#include "core/net/BodyBlocks.h"
#include "core/protocol/CQMRequestFileTransferResponse.h"
#include "core/protocol/CQMRequestStatusResponse.h"
#include "core/protocol/FileBodyStream.h"
#include "core/protocol/StatusCodes.h"

namespace {

constexpr uint32_t kSendReportEvery = 32;
constexpr uint32_t kReceiveReportEvery = 16;
// A body is read from its file, and received pieces are checked and written, a block of the
// pieces between two progress reports at a time: a report still counts every piece before it.
constexpr uint32_t kSendBlock = kSendReportEvery * kFileBodyPiece;
constexpr uint32_t kReceiveBlock = kReceiveReportEvery * kFileBodyPiece;
constexpr uint32_t kProgressTextLimit = 200;
// The answer's status when its body was aborted by the sender, or could not be inflated.
constexpr uint8_t kAbortedStatus = cmdstat::kOperationCancelled;
constexpr uint8_t kFailedStatus = cmdstat::kGeneral;

void Report(StatusCallback callback, CQMRequestStatusResponse& status, const char* text) {
    status.messageText.SetFromUtf8Text(text);
    callback(&status);
}

void ReportProgress(StatusCallback callback, CQMRequestStatusResponse& status, uint32_t done,
                    uint32_t size) {
    status.messageText.FormatSized(kProgressTextLimit, "%d of %d KB", int32_t(done / 1024),
                                   int32_t(size / 1024));
    callback(&status);
}

// The cipher of a body, when the session is encrypted.
COVCrypt* BodyCipher(CQMSocketInd& connection) {
    return connection.HasConnectionFlag(ConnectionFlags::Encrypted) ? &connection.GetCrypt()
                                                                    : nullptr;
}

// Crypts one piece of a body: the first piece starts the body's keystream.
void CryptPiece(CQMSocketInd& connection, uint8_t* bytes, uint32_t n, bool first) {
    if (!connection.HasConnectionFlag(ConnectionFlags::Encrypted)) return;
    COVCrypt& crypt = connection.GetCrypt();
    if (first && !crypt.Rc4KeySchedule()) return;
    crypt.Rc4CryptBytes(bytes, n);
}

// The sender's abort is a whole raw piece. A shorter last piece is looked at as the piece buffer
// of one piece would hold it: followed by what the piece before it left behind.
bool IsAbortPiece(const uint8_t* piece, uint32_t n, uint32_t pieceSize, const uint8_t* previous) {
    if (n == pieceSize || !previous) return IsAbortPattern(piece, n);
    uint8_t whole[kFileBodyPiece];
    std::memcpy(whole, piece, n);
    std::memcpy(whole + n, previous + n, pieceSize - n);
    return IsAbortPattern(whole, pieceSize);
}

void SendTrailer(CQMSocketInd& connection, uint32_t crc) {
    uint8_t trailer[4];
    std::memcpy(trailer, &crc, 4);
    connection.Send(trailer, 4, 0);
}

// Marks an answer whose body cannot be delivered and forgets its file, removed from disk.
void FailAnswer(CQMRequestFileTransferResponse& answer, uint8_t status, const char* text) {
    answer.SetFlag(MessageFlags::Error, true);
    answer.cmdStat = status;
    if (text) answer.messageText.SetFromUtf8Text(text);
    answer.ClearFile();
    answer.localPath.Clear();
    answer.size = 0;
}

// A new temporary file for a received body, as CreateReceiveFile makes it; null when neither
// folder will do, with the chosen folder and the system's reason for it.
std::unique_ptr<CQMFile> MakeReceiveFile(ReceiveCall& call, CQMString& where, CQMString& reason) {
    auto file = std::make_unique<CQMFile>();
    const CQMString& folder = call.BodyFolder();
    if (file->CreateOpenUnnamedFile(folder)) return file;
    // The chosen folder's failure is the one to name: the system's folder only stands in.
    where.Assign(folder.IsEmpty() ? CQMString("the temporary folder") : folder);
    reason.SetFromUtf8Text(file->GetErrorText());
    if (folder.IsEmpty()) return nullptr;
    // The system's folder stands in, also for the call's later bodies.
    call.folderRefused = true;
    if (file->CreateOpenUnnamedFile(CQMString())) return file;
    return nullptr;
}

// The file for a received body or its inflated copy. Where a refusal fails only its file, one
// that cannot be made leaves the system's reason in refusal and latches nothing.
std::unique_ptr<CQMFile> ReceiveFileOrRefusal(CQMSocketInd& connection, ReceiveCall& call,
                                              CQMString& refusal) {
    if (!call.options.refusedBodyFailsFile) return CreateReceiveFile(connection, call);
    CQMString where;
    std::unique_ptr<CQMFile> file = MakeReceiveFile(call, where, refusal);
    if (!file && refusal.IsEmpty()) refusal.SetFromUtf8Text("Unable to create temporary file");
    return file;
}

// Inflates a compressed body into a new temporary file that replaces the received one. A body
// that does not inflate fails the answer: its compressed bytes are never the file.
void InflateBody(CQMSocketInd& connection, CQMRequestFileTransferResponse& answer,
                 ReceiveCall& call) {
    CQMString refusal;
    std::unique_ptr<CQMFile> plain = ReceiveFileOrRefusal(connection, call, refusal);
    COVDecompressor& decompressor = connection.GetDecompressor();
    // A file may be as large as the wire's sizes allow; a message body may not.
    const uint32_t messageLimit = decompressor.maximumOutput;
    decompressor.maximumOutput = uint32_t(CQMFile::kMaxSendableSize);
    const uint32_t result =
        plain ? decompressor.DecompressFile(*answer.GetFile(), *plain) : CompressorWriteError;
    decompressor.maximumOutput = messageLimit;
    if (result != CompressorNoError) {
        // The disk refusing the plain copy fails the file as a refused body does.
        if (plain && result == CompressorWriteError && call.options.refusedBodyFailsFile) {
            refusal.SetFromUtf8Text(plain->GetErrorText());
        }
        if (plain) plain->Delete();
        if (!refusal.IsEmpty()) {
            answer.DropRefusedBody(refusal.GetText());
        } else {
            FailAnswer(answer, kFailedStatus, SocketErrorText(kSocketCompressionError));
        }
        return;
    }
    answer.checksum = decompressor.GetOutputCrc();
    answer.size = decompressor.GetOutputBytes();
    GetFilePathText(*plain, answer.localPath);
    answer.SetReceivedFile(std::move(plain));  // the compressed one leaves the disk
}

// A body held in memory: each piece is read, checked and deciphered as ReceiveFileData does,
// straight into the memory file. No progress is reported: a held body is a few pieces, for a
// caller that shows none. The bytes stored (all or, for a body cut short or refused, none).
uint32_t ReceiveHeldBody(CQMSocketInd& connection, CQMMemFile& memory, uint32_t size,
                         uint32_t& crc) {
    memory.Open(FileWrite);
    const uint32_t pieceSize = std::min(size, kFileBodyPiece);
    uint8_t piece[kFileBodyPiece];
    const uint8_t* previous = nullptr;
    uint32_t received = 0;
    bool refused = false;
    crc = 0;
    while (received < size && !connection.HasError()) {
        const uint32_t n = std::min(size - received, kFileBodyPiece);
        const int32_t got = connection.ReceiveUntil(piece, n, 0, connection.GetAnswerDeadline());
        if (got < 0 || uint32_t(got) < n) break;
        if (IsAbortPiece(piece, n, pieceSize, previous)) {
            connection.SetError(kSocketFileTransferAborted);
            break;
        }
        // A whole piece of the body is progress: the next one gets a full limit.
        connection.RenewAnswerLimit();
        CryptPiece(connection, piece, n, received == 0);
        crc = UpdateCrc32(piece, n, crc);
        // Memory that could not be had drops the body, but the pieces still read so the
        // connection stays in step.
        refused = refused || memory.Write(piece, n) != int32_t(n);
        received += n;
        previous = refused ? nullptr : memory.Content() + received - n;
    }
    memory.Close();
    if (received == size && !refused) return size;
    memory.Delete();
    return 0;
}

}  // namespace

uint32_t SendFileData(CQMSocketInd& connection, CQMFile* file, uint32_t start, uint32_t size,
                      uint32_t& crc, StatusCallback callback) {
    if (!file || (!file->IsOpen() && !file->OpenForRead())) return 0;
    if (start != 0) {
        file->Seek(start);
    } else {
        file->Rewind();
    }
    CQMRequestStatusResponse status;
    uint32_t sent = 0;
    uint32_t pieces = 0;
    bool reported = false;
    crc = 0;
    {
        // Blocks start at multiples of a report's pieces, so the CRC of a body ended by a
        // report's abort covers exactly the pieces before it.
        BodyBlockSource source(file, kSendBlock, size, BodyCipher(connection));
        uint8_t* block = nullptr;
        uint32_t blockAt = 0;
        uint32_t blockEnd = 0;
        while (sent < size && !connection.HasError()) {
            const uint32_t n = std::min(size - sent, kFileBodyPiece);
            if (blockAt == blockEnd) {
                blockAt = blockEnd = 0;
                if (!source.Next(block, blockEnd, crc)) blockEnd = 0;
            }
            if (blockEnd - blockAt < n) {
                crc = kShortBodyTrailer;
                break;
            }
            uint8_t* piece = block + blockAt;
            blockAt += n;
            if (!source.Enciphers()) CryptPiece(connection, piece, n, pieces == 0);
            sent += n;
            ++pieces;
            if (callback && (pieces % kSendReportEvery == 0 || (sent == size && reported))) {
                status.cmdStat = 0;
                ReportProgress(callback, status, sent, size);
                reported = true;
                if (status.cmdStat == kAbortedStatus && n == kFileBodyPiece) {
                    FillAbortPattern(piece, n);
                    sent = size;
                }
            }
            connection.Send(piece, n, 0);
        }
    }
    file->Close();
    return sent;
}

uint32_t ReceiveFileData(CQMSocketInd& connection, CQMFile* file, uint32_t size, uint32_t& crc,
                         StatusCallback callback) {
    // A file still open from its creation is written through that descriptor.
    const bool opened = file && (file->IsOpen() || file->Open(FileWrite));
    const uint32_t pieceSize = std::min(size, kFileBodyPiece);
    CQMRequestStatusResponse status;
    uint32_t received = 0;
    uint32_t stored = 0;
    uint32_t pieces = 0;
    bool reported = false;
    bool whole = false;
    crc = 0;
    {
        // Without a file that can be written the blocks are dropped, but the pieces still read
        // so the connection stays in step; so are they after the disk refused one.
        BodyBlockSink sink(opened ? file : nullptr, kReceiveBlock, size, BodyCipher(connection));
        uint32_t blockEnd = 0;
        const uint8_t* previous = nullptr;
        while (received < size && !connection.HasError()) {
            const uint32_t n = std::min(size - received, kFileBodyPiece);
            if (n < pieceSize && previous && sink.Deciphers()) {
                // The abort test of a short last piece reads the piece before it plain.
                if (blockEnd) sink.Put(blockEnd);
                blockEnd = 0;
                sink.WaitDeciphered();
            }
            uint8_t* piece = sink.Current() + blockEnd;
            const int32_t got =
                connection.ReceiveUntil(piece, n, 0, connection.GetAnswerDeadline());
            if (got < 0 || uint32_t(got) < n) break;
            if (IsAbortPiece(piece, n, pieceSize, previous)) {
                connection.SetError(kSocketFileTransferAborted);
                break;
            }
            // A whole piece of the body is progress: the next one gets a full limit.
            connection.RenewAnswerLimit();
            if (!sink.Deciphers()) CryptPiece(connection, piece, n, pieces == 0);
            received += n;
            ++pieces;
            previous = piece;
            blockEnd += n;
            if (blockEnd == kReceiveBlock || received == size) {
                sink.Put(blockEnd);
                blockEnd = 0;
            }
            if (opened && !sink.Refused()) stored = received;
            if (callback && pieces % kReceiveReportEvery == 0 && !(received == size && !reported)) {
                ReportProgress(callback, status, stored, size);
                reported = true;
            }
        }
        whole = received == size;
        // A body cut short is dropped whole: what is still on its way to the disk is not written.
        if (whole) stored = sink.Finish(crc);
    }
    if (!whole) stored = 0;
    // An unnamed file stays open: closing it would drop it before it is placed.
    if (file && !file->IsUnnamed()) file->Close();
    if (opened && stored != size) file->Delete();
    return stored;
}

const CQMString& ReceiveCall::BodyFolder() const {
    static const CQMString kSystemFolder;
    return folderRefused ? kSystemFolder : options.temporaryDirectory;
}

std::unique_ptr<CQMFile> CreateReceiveFile(CQMSocketInd& connection, ReceiveCall& call) {
    CQMString where;
    CQMString reason;
    std::unique_ptr<CQMFile> file = MakeReceiveFile(call, where, reason);
    if (file) return file;
    CQMString prefix;
    prefix.SetFromUtf8Text("Unable to create temporary file: ");
    prefix += PathAndReason(where, reason.GetText());
    prefix.AppendUtf8(" - ");
    connection.SetErrorWithText(kSocketFileTransferError, prefix.GetText());
    return nullptr;
}

void SendFileBody(CQMSocketInd& connection, FileTransferFields& fields, StatusCallback callback) {
    if (callback) {
        CQMRequestStatusResponse status;
        Report(callback, status, fields.localPath.GetText());
    }
    uint32_t crc = 0;
    const uint32_t sent = SendFileData(connection, fields.GetBodySource(), fields.startOffset,
                                       fields.size, crc, callback);
    if (connection.HasError()) return;  // the socket failed: nothing more can reach the peer
    // The peer counts bytes: what the file did not give goes out as '?', then the trailer, so
    // the peer reads the whole body and the connection stays in step.
    uint8_t pad[kFileBodyPiece];
    std::memset(pad, '?', sizeof pad);
    for (uint32_t left = fields.size - sent; left > 0 && !connection.HasError();) {
        const uint32_t n = std::min(left, kFileBodyPiece);
        connection.Send(pad, n, 0);
        left -= n;
    }
    if (!connection.HasError()) SendTrailer(connection, crc);
    if (sent < fields.size) {
        connection.SetErrorWithText(kSocketFileTransferError, "Error reading from file. ");
    }
}

void ReceiveFileBody(CQMSocketInd& connection, CQMRequestFileTransferResponse& answer,
                     StatusCallback callback, ReceiveCall& call) {
    answer.startOffset = 0;
    const uint32_t heldLimit = call.options.memoryBodyLimit;
    const bool held = !answer.compressed && heldLimit != 0 && answer.size <= heldLimit;
    if (callback && !held) {
        CQMRequestStatusResponse status;
        Report(callback, status, answer.name.GetText());
    }
    // What the peer wrote as the local path is never a file of ours.
    answer.localPath.Clear();
    std::unique_ptr<CQMFile> storage;
    // Why the disk refused the body, when that fails only its file.
    CQMString refusal;
    if ((answer.compressed && answer.size < kMemoryFileBodyLimit) || held) {
        auto memory = std::make_unique<CQMMemFile>();
        memory->Reserve(answer.size);
        storage = std::move(memory);
    } else {
        storage = ReceiveFileOrRefusal(connection, call, refusal);
    }
    CQMFile* file = storage.get();
    answer.SetReceivedFile(std::move(storage));
    uint32_t crc = 0;
    uint32_t stored = 0;
    // A memory file has no path: the local path stays empty.
    if (file && !file->IsMemoryFile()) GetFilePathText(*file, answer.localPath);
    if (file && held) {
        stored = ReceiveHeldBody(connection, static_cast<CQMMemFile&>(*file), answer.size, crc);
    } else {
        // Without a file the pieces are read and dropped, so the connection stays in step.
        stored = ReceiveFileData(connection, file, answer.size, crc, callback);
    }
    const bool aborted =
        connection.GetErrorCode() == kSocketFileTransferAborted && connection.HasError();
    // A body read whole that the disk refused (the file's error says why).
    if (stored != answer.size && !connection.HasError() && call.options.refusedBodyFailsFile &&
        file && file->HasErrorText()) {
        refusal.SetFromUtf8Text(file->GetErrorText());
    }
    const bool refused = !aborted && !refusal.IsEmpty();
    if (aborted) {
        connection.ClearError();
        answer.SetFlag(MessageFlags::Error, true);
        answer.cmdStat = kAbortedStatus;
        crc = 0;
    } else if (stored != answer.size && !connection.HasError() && !refused) {
        CQMString prefix;
        if (file && file->HasErrorText()) {
            prefix.SetFromUtf8Text(file->GetErrorText());
            prefix.AppendUtf8(": ");
            prefix.AppendString(&file->GetPath());
            prefix.AppendUtf8(" - ");
        }
        connection.SetErrorWithText(kSocketFileTransferError, prefix.GetText());
    }
    uint8_t trailer[4] = {};
    const int32_t got = connection.ReceiveUntil(trailer, 4, 0, connection.GetAnswerDeadline());
    if (got != 4) connection.SetError(kSocketFileTransferError);
    std::memcpy(&answer.checksum, trailer, 4);
    if (aborted) {
        FailAnswer(answer, kAbortedStatus, nullptr);
        return;
    }
    if (refused && !connection.HasError()) {
        answer.DropRefusedBody(refusal.GetText());
        return;
    }
    // Every body that arrived whole must carry its own CRC: a trailer of 0 or 1 (the sender could
    // not read its file) never passes for bytes that do not have it.
    if (!connection.HasError() && answer.checksum != crc) {
        if (file && !file->IsMemoryFile() && file->ComputeFileCrc() == answer.checksum) {
            crc = answer.checksum;
        } else {
            connection.SetError(kSocketFileTransferError);
        }
    }
    if (connection.HasError()) {
        // A body that failed its checks never becomes a file.
        answer.ClearFile();
        return;
    }
    if (answer.compressed && file) InflateBody(connection, answer, call);
}
