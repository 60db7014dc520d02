#include "core/compress/COVDecompressor.h"

#include <zlib.h>

#include <cstring>
#include <memory>
#include <utility>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMMemFile.h"
#include "core/io/Crc32.h"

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
    // Bytes after the end of the stream belong to no body: the block is damaged.
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != stated || trailing) return CompressorGeneralError;
    outputBytes = stated;
    outputCrc = UpdateCrc32(target.Data(), stated, 0);
    return CompressorNoError;
}

namespace {

constexpr uint32_t kAreaSize = kCompressAreaSize;
// No string of a sound stream is longer than the dictionary has entries.
constexpr uint32_t kLzwLongestString = 4096;

// Writes the plain bytes through a 32 KB area, counting them and their CRC, and refuses to go
// beyond a bound.
class PlainWriter {
public:
    PlainWriter(CQMFile& out, uint64_t limit)
        : target(out), bound(limit), area(new uint8_t[kAreaSize]) {}

    uint32_t Write(const uint8_t* bytes, uint32_t n) {
        if (total + n > bound) return CompressorGeneralError;
        while (n > 0) {
            const uint32_t room = kAreaSize - used;
            const uint32_t take = n < room ? n : room;
            std::memcpy(area.get() + used, bytes, take);
            used += take;
            bytes += take;
            n -= take;
            total += take;
            if (used == kAreaSize && Flush() != CompressorNoError) return CompressorWriteError;
        }
        return CompressorNoError;
    }

    uint32_t Flush() {
        if (used && target.Write(area.get(), used) != static_cast<int32_t>(used))
            return CompressorWriteError;
        crc = UpdateCrc32(area.get(), used, crc);
        used = 0;
        return CompressorNoError;
    }

    uint64_t total = 0;
    uint32_t crc = 0;

private:
    CQMFile& target;
    uint64_t bound;
    std::unique_ptr<uint8_t[]> area;
    uint32_t used = 0;
};

// Reads 12-bit codes, two from three bytes, through a 32 KB area.
class LzwCodeReader {
public:
    explicit LzwCodeReader(CQMFile& input) : source(input), area(new uint8_t[kAreaSize]) {}

    // The next code; -1 at the end of the input, -2 on a read error.
    int32_t ReadCode() {
        if (halfPending) {
            halfPending = false;
            const int32_t b = ReadByte();
            return b < 0 ? b : (pendingNibble << 8) | b;
        }
        const int32_t b0 = ReadByte();
        if (b0 < 0) return b0;
        const int32_t b1 = ReadByte();
        if (b1 < 0) return b1;
        pendingNibble = b1 & 0xF;
        halfPending = true;
        return (b0 << 4) | (b1 >> 4);
    }

private:
    int32_t ReadByte() {
        if (position == count) {
            const int32_t got = source.Read(area.get(), kAreaSize);
            if (got < 0) return -2;
            if (got == 0) return -1;
            count = static_cast<uint32_t>(got);
            position = 0;
        }
        return area[position++];
    }

    CQMFile& source;
    std::unique_ptr<uint8_t[]> area;
    uint32_t count = 0;
    uint32_t position = 0;
    bool halfPending = false;
    int32_t pendingNibble = 0;
};

uint32_t CodeError(int32_t code) {
    return code == -2 ? CompressorReadError : CompressorGeneralError;
}

}  // namespace

uint32_t COVDecompressor::DecompressFile(CQMFile& source, CQMFile& target) {
    outputBytes = 0;
    outputCrc = 0;
    const bool openSource = !source.IsOpen() && !source.IsMemoryFile();
    const bool openTarget = !target.IsOpen() && !target.IsMemoryFile();
    if (openSource && !source.OpenForRead()) return SetError(CompressorReadError);
    if (openTarget && !target.Open(FileWrite)) {
        source.Close();
        return SetError(CompressorWriteError);
    }
    source.Rewind();
    // A memory target starts empty, so no stale bytes of an earlier content stay behind.
    if (target.IsMemoryFile()) target.Open(FileWrite);
    target.Rewind();
    uint8_t tag[kTagSize];
    uint32_t result = CompressorGeneralError;
    if (source.Read(tag, kTagSize) == static_cast<int32_t>(kTagSize)) {
        if (std::memcmp(tag, kZlibTag, kTagSize) == 0)
            result = DecompressFileZlib(source, target);
        else if (std::memcmp(tag, kLzw12Tag, kTagSize) == 0)
            result = DecompressFileLzw12(source, target);
    }
    if (openSource) source.Close();
    if (source.IsMemoryFile()) source.Rewind();
    if (openTarget) target.Close();
    if (target.IsMemoryFile()) target.Rewind();
    return SetError(result);
}

uint32_t COVDecompressor::DecompressFileZlib(CQMFile& source, CQMFile& target) {
    uint8_t length[4];
    if (source.Read(length, 4) != 4) return CompressorGeneralError;
    const uint32_t stated = ReadU32(length);
    if (stated > maximumOutput) return CompressorGeneralError;
    if (target.IsMemoryFile()) static_cast<CQMMemFile&>(target).Reserve(stated);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return CompressorGeneralError;
    PlainWriter writer(target, stated);
    auto in = std::make_unique<uint8_t[]>(kAreaSize);
    auto out = std::make_unique<uint8_t[]>(kAreaSize);
    uint32_t result = CompressorNoError;
    int rc = Z_OK;
    while (result == CompressorNoError && rc != Z_STREAM_END) {
        const int32_t got = source.Read(in.get(), kAreaSize);
        if (got <= 0) {
            // The input ended before the stream did.
            result = got < 0 ? CompressorReadError : CompressorGeneralError;
            break;
        }
        z.next_in = in.get();
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = out.get();
            z.avail_out = kAreaSize;
            rc = inflate(&z, Z_SYNC_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                result = CompressorGeneralError;
                break;
            }
            // More than the stated length is refused as soon as it shows.
            result = writer.Write(out.get(), kAreaSize - z.avail_out);
        } while (result == CompressorNoError && rc == Z_OK && z.avail_out == 0);
    }
    inflateEnd(&z);
    if (result == CompressorNoError) result = writer.Flush();
    if (result == CompressorNoError && writer.total != stated) result = CompressorGeneralError;
    outputBytes = static_cast<uint32_t>(writer.total);
    outputCrc = writer.crc;
    return result;
}

uint32_t COVDecompressor::DecompressFileLzw12(CQMFile& source, CQMFile& target) {
    if (target.IsMemoryFile() && target.GetSize() == 0) {
        CQMMemFile& memory = static_cast<CQMMemFile&>(target);
        const uint64_t size = source.GetSize64();
        const uint64_t reserve = size * 2;
        memory.Reserve(static_cast<uint32_t>(reserve < maximumOutput ? reserve : maximumOutput));
        if (size / 2 > 512)
            memory.SetGrowthStep(
                static_cast<uint32_t>(size / 2 < maximumOutput ? size / 2 : maximumOutput));
    }
    LzwCodeReader reader(source);
    PlainWriter writer(target, maximumOutput);
    // Each string made: its last byte and the code of the string before it.
    auto prefix = std::make_unique<uint16_t[]>(kLzwCodeLimit);
    auto last = std::make_unique<uint8_t[]>(kLzwCodeLimit);
    // A string is built last byte first.
    auto stack = std::make_unique<uint8_t[]>(kLzwLongestString);
    uint32_t result = CompressorNoError;
    uint32_t nextCode = kLzwFirstString;
    int32_t old = -1;  // -1: the next code starts a fresh dictionary
    uint8_t first = 0;
    while (result == CompressorNoError) {
        const int32_t code = reader.ReadCode();
        if (code < 0) {
            // The input ended before the end code.
            result = CodeError(code);
            break;
        }
        if (code == kLzwEnd) break;
        if (old < 0) {
            // The first code of a dictionary can only be a byte.
            if (code > 0xFF) {
                result = CompressorGeneralError;
                break;
            }
            first = static_cast<uint8_t>(code);
            result = writer.Write(&first, 1);
            old = code;
            continue;
        }
        if (code == kLzwReset) {
            nextCode = kLzwFirstString;
            old = -1;
            continue;
        }
        if (static_cast<uint32_t>(code) > nextCode) {
            result = CompressorGeneralError;
            break;
        }
        // A code not made yet is the previous string followed by its own first byte.
        uint32_t n = 0;
        uint32_t walk = static_cast<uint32_t>(code);
        if (walk == nextCode) {
            stack[n++] = first;
            walk = static_cast<uint32_t>(old);
        }
        while (walk >= kLzwFirstString && n < kLzwLongestString) {
            stack[n++] = last[walk];
            walk = prefix[walk];
        }
        if (n >= kLzwLongestString) {
            result = CompressorGeneralError;
            break;
        }
        stack[n++] = static_cast<uint8_t>(walk);
        first = stack[n - 1];
        for (uint32_t i = 0; i < n / 2; ++i) std::swap(stack[i], stack[n - 1 - i]);
        result = writer.Write(stack.get(), n);
        if (nextCode < kLzwCodeLimit) {
            prefix[nextCode] = static_cast<uint16_t>(old);
            last[nextCode] = first;
            ++nextCode;
        }
        old = code;
    }
    if (result == CompressorNoError) result = writer.Flush();
    outputBytes = static_cast<uint32_t>(writer.total);
    outputCrc = writer.crc;
    return result;
}
