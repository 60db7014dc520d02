// Arbitrary bytes through both decompressors: as a received body (the zlib form in a buffer)
// and as a received file in each form. Nothing may crash, read out of bounds or grow past the
// bound; what inflates must match its stated length and CRC.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/compress/COVDecompressor.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"

namespace {

// Small enough that the fuzzer never waits on a large inflation.
constexpr uint32_t kBound = 1u << 20;

void Check(bool ok) {
    if (!ok) std::abort();
}

void DecompressAsFile(const uint8_t* bytes, size_t n) {
    CQMMemFile source;
    if (n) source.Write(bytes, static_cast<uint32_t>(n));
    CQMMemFile target;
    COVDecompressor d;
    d.maximumOutput = kBound;
    if (d.DecompressFile(source, target) != CompressorNoError) return;
    Check(target.GetSize() == d.GetOutputBytes() && target.GetSize() <= kBound);
    Check(target.ComputeCrc(0, nullptr, nullptr) == d.GetOutputCrc());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    COVDecompressor d;
    d.maximumOutput = kBound;
    CQMBuffer plain;
    if (d.DecompressBuffer(data, static_cast<uint32_t>(size), plain) == CompressorNoError) {
        Check(plain.GetSize() == d.GetOutputBytes() && plain.GetSize() <= kBound);
        Check(UpdateCrc32(plain.Data(), plain.GetSize(), 0) == d.GetOutputCrc());
    }
    DecompressAsFile(data, size);
    // The same bytes behind each tag, so that mutations reach the decoders at once.
    for (const uint8_t* tag : {kLzw12Tag, kZlibTag}) {
        std::vector<uint8_t> tagged(tag, tag + kTagSize);
        tagged.insert(tagged.end(), data, data + size);
        DecompressAsFile(tagged.data(), tagged.size());
    }
    return 0;
}
