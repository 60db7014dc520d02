#pragma once
// The file fields that a file-transfer request and a file-transfer answer share, and the
// operations on them that both sides of a connection use. A message with flag 0x10 carries
// name, local path, size, start offset and the two compression bytes in its body; the bytes of
// the file follow its frame on the wire (FileBodyStream.h).

#include <cstdint>
#include <memory>

#include "core/io/CQMFile.h"
#include "core/text/CQMString.h"

class COVCompressor;
class CQMRequest;
class CQMReqBuffer;

struct FileTransferFields {
    FileTransferFields() = default;
    ~FileTransferFields();
    FileTransferFields(const FileTransferFields&) = delete;
    FileTransferFields& operator=(const FileTransferFields&) = delete;

    // Body: string name, string local path, u32 size, u32 start offset, u8 no-compress,
    // u8 compressed.
    void WriteFileFields(CQMReqBuffer& buffer) const;
    void ReadFileFields(CQMReqBuffer& buffer);
    // Size, start offset, checksum and both bytes to 0; the file (ClearFile) and the compressed
    // copy (removed from disk) go; the strings stay.
    void ResetFileFields();
    enum class Prepared { Body, NoBody, TooLarge };
    // Makes the file object for the local path when there is none (or takes the path of the
    // one set), and takes its size unless size or start offset is set. NoBody (size 0) when
    // the path is empty or the file is missing; TooLarge for a file the wire's u32 size cannot
    // hold (the file object keeps the text).
    Prepared PrepareFileFields();

    // The file the body is sent from or was received into; null when none.
    CQMFile* GetFile() const;
    // A file the fields own: it goes with them, and stays on disk.
    void SetFile(std::unique_ptr<CQMFile> newFile);
    // A file the caller keeps: the fields only use it, and the caller keeps it while they do.
    void LendFile(CQMFile* newFile);
    // A file this client made for a received body: it leaves the disk with the fields, or with
    // the file set after it, unless it is placed (PlaceReceivedFileIfAbsent), released into place
    // (ReleaseReceivedFile) or taken (TakeReceivedFile).
    void SetReceivedFile(std::unique_ptr<CQMFile> newFile);
    // The received file was moved into place: the fields let go of it, and it stays there.
    void ReleaseReceivedFile();
    // Hands the received file out, to stay on disk unless its taker removes it; null when none.
    std::unique_ptr<CQMFile> TakeReceivedFile();
    // Forgets the file: one the fields own goes, a received one from the disk too.
    void ClearFile();
    // The object the body is sent from: the compressed copy when the body is compressed.
    CQMFile* GetBodySource() const;
    // The path of a file this client made for a received body, closed; empty when it holds
    // none. A body received into an unnamed file gets its temporary name here; one held in
    // memory is written into the system's temporary folder first (empty when that fails). The
    // local path string may still hold what the peer wrote there: it is never a file to touch.
    const CQMString& GetReceivedFilePath();
    // Puts the received file at target when nothing is there, with one link or rename that never
    // replaces; the fields then hold no file. False (the file as it was) when target is taken,
    // the move fails, or there is no received file. A body held in memory is written into a
    // file of target's folder first (WriteHeldBody), which stays the received file when target
    // is taken.
    bool PlaceReceivedFileIfAbsent(const CQMString& target);
    // Writes a received body held in memory into a new file of the folder (the system's
    // temporary folder when empty; unnamed where the system allows), which becomes the
    // received file. True when no body is held; false with the system's reason in
    // ReceivedBodyFailure, the body still held, when the file could not be made or written.
    bool WriteHeldBody(const CQMString& folder);
    // Forgets a received body that the disk refused, its file removed, and keeps the system's
    // reason. The size stays: the answer still says a body came, which is no file now.
    void DropRefusedBody(const char* reason);
    // Why the received body is not a file (the last WriteHeldBody failed, or the disk refused
    // the body as it arrived); empty when neither happened.
    const char* ReceivedBodyFailure() const { return bodyFailure.GetText(); }
    // Removes and forgets the compressed copy.
    void DropCompressedCopy();

    CQMString name;
    CQMString localPath;
    uint32_t size = 0;
    // A non-zero offset keeps the size as set and rules out compression.
    uint32_t startOffset = 0;
    // The CRC-32 that came with a received body (answers only; not in the body).
    uint32_t checksum = 0;
    uint8_t noCompress = 0;
    uint8_t compressed = 0;
    std::unique_ptr<CQMFile> compressedCopy;
    uint8_t compressionDecided = 0;

private:
    // Removes a received file from the disk as its object goes.
    struct RemoveFromDisk {
        void operator()(CQMFile* file) const;
    };
    // At most one of the three holds the file.
    std::unique_ptr<CQMFile> ownedFile;
    std::unique_ptr<CQMFile, RemoveFromDisk> receivedFile;
    CQMFile* lentFile = nullptr;
    CQMString bodyFailure;
    // A body held in memory once it is written into a file.
    std::unique_ptr<CQMFile> writtenBody;
};

// Decides once whether the body travels compressed: a copy compressed with the given
// compressor (or a new zlib one at level 9) into a temporary file, or into a memory file when
// inMemory is set, is kept when it is smaller than the file; the size then becomes its length.
// Files of 512 bytes or less, content already compressed, a start offset or the no-compress
// byte keep the plain body. Returns the compressed byte.
bool DecideFileCompression(FileTransferFields& fields, COVCompressor* compressor, bool inMemory);

// A message's Prepare: the file fields, and flag 0x10 cleared when no body follows. False only
// for a file too large for the wire.
bool PrepareFileTransfer(CQMRequest& message, FileTransferFields& fields);
