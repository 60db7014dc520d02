#pragma once
// What a caller tells the receive road about one awaited answer (how its bodies are stored,
// how its listings are read), and what the road tells it back. The options are an argument of each
// receive (CQMSocketInd::ReceiveRequest, the session's SendRequest and AwaitReply), never state of
// the connection: a call reads as what it does, and nothing is left behind for the next one.

#include <cstdint>

#include "core/text/CQMString.h"

// How an answer's reader reads a listing; travels with the buffer the answer is read from
// (CQMReqBuffer::Reading), so that the readers of nested records see it too.
struct AnswerReading {
    bool heldFileLists = false;  // file lists keep their entries in wire form for a walk
    bool propertyFileRecordsDropped = false;  // property answers keep no file records
};

// What one awaited answer needs of the receive road; passed per call, never set on the
// connection.
struct ReceiveOptions {
    // A plain body of at most this many bytes is held in memory, for a command that writes it
    // into a file itself (FileTransferFields::WriteHeldBody); 0: every body goes to a file as
    // it arrives.
    uint32_t memoryBodyLimit = 0;
    // Where received bodies are made; empty: the system's temporary folder, which also serves
    // when this one refuses a file (ReceiveOutcome::bodyFolderRefused).
    CQMString temporaryDirectory;
    // Whether a body whose file the disk will not make or write fails that file alone, for a
    // command that reports FileTransferFields::ReceivedBodyFailure per file: the body and its
    // trailer are still read, the answer comes without a file, and the connection goes on.
    // Otherwise the refusal latches code 6.
    bool refusedBodyFailsFile = false;
    // Whether the connection to a proxy server, where a get-file answer sends the client for
    // its body, compresses.
    bool proxyCompress = false;
    // How the answer, and each sub-response of a bundle answer, is read.
    AnswerReading reading;
};

// What one receive found out beside the message it read.
struct ReceiveOutcome {
    // The options' folder refused a body's file: that body and every later one of the same
    // receive were made in the system's temporary folder. A caller that receives again may
    // leave the folder out.
    bool bodyFolderRefused = false;
};
