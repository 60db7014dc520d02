#pragma once
// The file bodies that follow the frames of file-transfer messages (core/protocol/
// FileBodyStream.h has the wire form): the upload after a request's frame, the download after an
// answer's frame, and the pieces of each. Failures latch code 6 on the connection with a prefix
// that says what; an abort by the sender latches code 10 while the body is read.

#include <cstdint>
#include <memory>

#include "core/net/CQMSocketInd.h"
#include "core/protocol/ReceiveOptions.h"

class CQMFile;
class CQMRequestFileTransfer;
class CQMRequestFileTransferResponse;
struct FileTransferFields;

// Sends `size` bytes of the file from `start` in pieces of 8,192 (encrypted as one keystream
// when the session is) and leaves the CRC-32 of the plain bytes in crc (1 when the file fell
// short). Every 32nd piece, and the last when a report was made, the callback sees "%d of %d
// KB"; setting cmdStat 76 on that message sends the abort pattern in place of a full piece and
// ends the body as if complete. Returns the bytes counted as sent; 0 when the file cannot be
// opened (nothing is sent).
uint32_t SendFileData(CQMSocketInd& connection, CQMFile* file, uint32_t start, uint32_t size,
                      uint32_t& crc, StatusCallback callback);

// Receives `size` bytes into the file (an open one from its position, as CreateReceiveFile
// leaves it; a closed one is opened emptied first) and leaves their CRC-32 in crc. Each
// piece must arrive within the connection's answer limit, which each complete piece starts
// afresh. A piece that is the abort pattern latches code 10 and ends the body. Without a file
// that can be written the pieces are still read, so the connection stays in step. Every 16th
// piece the callback sees "%d of %d KB". A body that is not stored whole is deleted. Returns
// the bytes stored.
uint32_t ReceiveFileData(CQMSocketInd& connection, CQMFile* file, uint32_t size, uint32_t& crc,
                         StatusCallback callback);

// One call of the receive road: the caller's options, and whether their folder refused a
// body's file already (the bodies after that go to the system's temporary folder at once).
struct ReceiveCall {
    explicit ReceiveCall(const ReceiveOptions& given) : options(given) {}
    // Where the call's next body is made: the options' folder, empty once it refused a file.
    const CQMString& BodyFolder() const;

    const ReceiveOptions& options;
    bool folderRefused = false;
};

// A new temporary file for a received body, in the call's folder or the system's (the call
// then notes that its folder refused), open for writing; null, with code 6 latched, when
// neither will do.
std::unique_ptr<CQMFile> CreateReceiveFile(CQMSocketInd& connection, ReceiveCall& call);

// After the frame of a file-transfer request: the body, padding with '?' what the file could
// not give (code 6, "Error reading from file. "), then the trailer.
void SendFileBody(CQMSocketInd& connection, FileTransferFields& fields, StatusCallback callback);

// After the frame of a file-transfer answer: the body into a file of this client's making,
// the trailer, the CRC check and the inflation of a compressed body. The trailer must arrive
// within the answer limit of the last complete piece (of the frame when none came): an abort
// pattern never gives it more time. A body whose file (or inflated copy) the disk will not
// make or write latches code 6, or with the call's refusedBodyFailsFile is read and dropped,
// and the answer comes without a file and with the system's reason
// (FileTransferFields::DropRefusedBody), the connection in step. A plain body within the
// call's memoryBodyLimit is held in memory.
void ReceiveFileBody(CQMSocketInd& connection, CQMRequestFileTransferResponse& answer,
                     StatusCallback callback, ReceiveCall& call);
