#pragma once
// Writes the compressed forms: the zlib form ("OZLIB" tag, plain length, zlib stream at level 9)
// for every message body and file this library sends, and the older 12-bit LZW form ("LZW12").
// Every operation returns a CompressorError and leaves the matching text; success removes it.

#include <cstdint>

#include "core/compress/CompressorError.h"

class CQMBuffer;
class CQMFile;

class COVCompressor {
public:
    COVCompressor() = default;
    virtual ~COVCompressor() = default;
    COVCompressor(const COVCompressor&) = delete;
    COVCompressor& operator=(const COVCompressor&) = delete;

    // Compresses the source file (or memory file) into the target by the method. The source is
    // opened for reading unless it is open; the target is written from its start. Both are
    // closed at the end.
    uint32_t CompressFile(CQMFile& source, CQMFile& target);
    uint32_t CompressFileZlib(CQMFile& source, CQMFile& target);
    uint32_t CompressFileLzw12(CQMFile& source, CQMFile& target);

    // False for files under 512 bytes and for content whose first bytes name a format that is
    // compressed already (archives, most images, audio and video).
    static bool IsCompressible(CQMFile& file);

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
    // Size of the last source file.
    uint32_t GetInputSize() const { return inputSize; }
    // The text of the last failure, null after a success.
    const char* GetErrorText() const { return CompressorErrorText(lastError, false); }

private:
    uint32_t SetError(uint32_t code) { return lastError = code; }
    // Opens the source for reading (unless open), notes its size and rewinds it; then empties
    // and opens the target for writing. An error code, or 0.
    uint32_t OpenFiles(CQMFile& source, CQMFile& target, uint32_t reserve);

    uint32_t inputBytes = 0;
    uint32_t outputBytes = 0;
    uint32_t inputSize = 0;
    uint32_t lastError = CompressorNoError;
};
