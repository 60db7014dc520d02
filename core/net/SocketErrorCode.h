#pragma once
// The codes of the first error a connection operation latches, with their texts.

#include <cstdint>

enum SocketErrorCode : uint32_t {
    kSocketNoError = 0,
    kSocketWinsockError = 1,
    kSocketChecksumError = 2,
    kSocketTailError = 3,
    kSocketClosed = 4,
    kSocketTimeout = 5,
    kSocketFileTransferError = 6,
    kSocketUnrecognizedBuffer = 7,
    kSocketCompressionError = 8,
    kSocketSequenceError = 9,
    kSocketFileTransferAborted = 10,
    kSocketUnknownError = 11,
};

// The fixed text of a code; code 1 takes the text of the socket error instead (the connection
// fills it in), and every code the table does not hold reads "Unknown CQMSocket Error.".
const char* SocketErrorText(uint32_t code);
