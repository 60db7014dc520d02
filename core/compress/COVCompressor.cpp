#include "core/compress/COVCompressor.h"

#include "core/io/CQMBuffer.h"

#include <zlib.h>

#include <cstring>
#include <memory>

namespace {

constexpr uint32_t kAreaSize = 32768;

void WriteU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

uint32_t COVCompressor::CompressBuffer(const void* source, uint32_t n, CQMBuffer& target) {
    outputBytes = 0;
    target.Free();
    if (!source && n != 0) return SetError(CompressorGeneralError);
    uint8_t header[kZlibHeaderSize];
    std::memcpy(header, kZlibTag, kTagSize);
    WriteU32(header + kTagSize, n);
    CQMBuffer::Append(target, header, sizeof(header));

    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) return SetError(CompressorGeneralError);
    // The whole input is at hand, so the stream can be finished from the first call.
    z.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    z.avail_in = n;
    auto area = std::make_unique<uint8_t[]>(kAreaSize);
    uint64_t streamLength = 0;
    uint32_t result = CompressorNoError;
    int rc;
    do {
        z.next_out = area.get();
        z.avail_out = kAreaSize;
        rc = deflate(&z, Z_FINISH);
        const uint32_t produced = kAreaSize - z.avail_out;
        streamLength += produced;
        if (maximumOutput != 0 && streamLength > maximumOutput) {
            result = CompressorMaxSizeExceeded;
            break;
        }
        CQMBuffer::Append(target, area.get(), produced);
    } while (rc == Z_OK);
    if (result == CompressorNoError && rc != Z_STREAM_END) result = CompressorGeneralError;
    deflateEnd(&z);
    if (result != CompressorNoError) {
        target.Free();
        return SetError(result);
    }
    outputBytes = static_cast<uint32_t>(streamLength + 4);
    return SetError(CompressorNoError);
}
