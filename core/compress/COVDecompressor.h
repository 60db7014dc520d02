#pragma once
// Reads both compressed forms, choosing by the tag. Everything it reads comes from the network,
// so it refuses a malformed stream, an inflated length that differs from the stated one, and any
// output beyond its bound instead of growing without end.

#include <cstdint>

#include "core/compress/CompressorError.h"

class CQMBuffer;
class CQMFile;

// The default bound of every decompressor (64 MiB); a connection sets its own decompressor's
// bound to the largest message it accepts from the peer.
inline constexpr uint32_t kDefaultMaximumInflated = 64u << 20;

class COVDecompressor {
public:
    COVDecompressor() = default;
    virtual ~COVDecompressor() = default;
    COVDecompressor(const COVDecompressor&) = delete;
    COVDecompressor& operator=(const COVDecompressor&) = delete;

    // Decompresses the source file (or memory file) of either form into the target, choosing by
    // the tag. A file that is not open is opened (the source for reading, the target for
    // writing) and closed again; both are read and written from their start.
    uint32_t DecompressFile(CQMFile& source, CQMFile& target);

    // Inflates a block of the zlib form (a message body) into the target, which ends up holding
    // exactly the plain bytes. Anything but that form (also bytes after the end of the stream)
    // gives error 1 and an empty target.
    uint32_t DecompressBuffer(const void* source, uint32_t n, CQMBuffer& target);

    // The most bytes one operation may produce.
    uint32_t maximumOutput = kDefaultMaximumInflated;

    uint32_t GetOutputBytes() const { return outputBytes; }
    // CRC-32 of everything the last operation produced.
    uint32_t GetOutputCrc() const { return outputCrc; }
    const char* GetErrorText() const { return CompressorErrorText(lastError, true); }

private:
    uint32_t SetError(uint32_t code) { return lastError = code; }
    uint32_t InflateBuffer(const uint8_t* source, uint32_t n, CQMBuffer& target);
    uint32_t DecompressFileZlib(CQMFile& source, CQMFile& target);
    uint32_t DecompressFileLzw12(CQMFile& source, CQMFile& target);

    uint32_t outputBytes = 0;
    uint32_t outputCrc = 0;
    uint32_t lastError = CompressorNoError;
};
