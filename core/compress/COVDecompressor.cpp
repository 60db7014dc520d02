#include "core/compress/COVDecompressor.h"

#include "core/io/CQMBuffer.h"
#include "core/io/Crc32.h"

#include <zlib.h>

#include <cstring>

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

uint32_t COVDecompressor::DecompressBuffer(const void* source, uint32_t n, CQMBuffer& target) {
    outputBytes = 0;
    outputCrc = 0;
    target.Free();
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    if (!bytes || n <= kTagSize || std::memcmp(bytes, kZlibTag, kTagSize) != 0)
        return SetError(CompressorGeneralError);
    const uint32_t result = InflateBuffer(bytes, n, target);
    if (result != CompressorNoError) target.Free();
    return SetError(result);
}

uint32_t COVDecompressor::InflateBuffer(const uint8_t* source, uint32_t n, CQMBuffer& target) {
    if (n < kZlibHeaderSize) return CompressorGeneralError;
    const uint32_t stated = ReadU32(source + kTagSize);
    // The stated length sizes the target, so it is checked before anything is allocated.
    if (stated > maximumOutput) return CompressorGeneralError;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return CompressorGeneralError;
    target.SetSize(stated);
    // An empty output still needs somewhere to point, to tell a complete stream from a long one.
    uint8_t none = 0;
    z.next_in = const_cast<Bytef*>(source + kZlibHeaderSize);
    z.avail_in = n - kZlibHeaderSize;
    z.next_out = stated ? target.Data() : &none;
    z.avail_out = stated;
    const int rc = inflate(&z, Z_FINISH);
    const uLong produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != stated) return CompressorGeneralError;
    outputBytes = stated;
    outputCrc = UpdateCrc32(target.Data(), stated, 0);
    return CompressorNoError;
}
