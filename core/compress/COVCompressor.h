#pragma once
// Writes the compressed forms: the zlib form ("OZLIB" tag, plain length, zlib stream at level 9)
// for every message body and file this library sends, and the older 12-bit LZW form ("LZW12").
// Every operation returns a CompressorError and leaves the matching text; success removes it.

#include "core/compress/CompressorError.h"

#include <cstdint>

class CQMBuffer;

class COVCompressor {
public:
    COVCompressor() = default;
    virtual ~COVCompressor() = default;
    COVCompressor(const COVCompressor&) = delete;
    COVCompressor& operator=(const COVCompressor&) = delete;

    // The zlib form of n bytes: the target becomes the tag, n as u32 and the zlib stream.
    uint32_t CompressBuffer(const void* source, uint32_t n, CQMBuffer& target);

    // 1 writes the zlib form, 0 the LZW form; file compression fails with error 1 otherwise.
    uint32_t method = 1;
    uint16_t level = 9;
    // A limit on the compressed output, 0 for none; set before compressing.
    uint32_t maximumOutput = 0;

    // Bytes written by the last operation (for the zlib form: the stream's length plus 4).
    uint32_t GetOutputBytes() const { return outputBytes; }
    // Bytes the LZW coder read.
    uint32_t GetInputBytes() const { return inputBytes; }
    // The text of the last failure, null after a success.
    const char* GetErrorText() const { return CompressorErrorText(lastError, false); }

private:
    uint32_t SetError(uint32_t code) { return lastError = code; }

    uint32_t inputBytes = 0;
    uint32_t outputBytes = 0;
    uint32_t lastError = CompressorNoError;
};
