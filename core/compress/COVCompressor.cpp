/*
 * Compresses a memory block or a file into a zlib stream or, for files only, into 12-bit LZW
 * codes, each behind its own tag, and judges from a file's first bytes whether compressing it
 * pays. CompressFile picks the form by the method field. Both file forms begin with OpenFiles,
 * carry one result that stops the work at the first error, and close both files at the end. The
 * LZW form finds its strings in LzwDictionary and sends their codes through LzwCodeWriter. A
 * maximumOutput of 0 means no limit.
 */
#include "core/compress/COVCompressor.h"

#include <zlib.h>

#include <cstring>
#include <memory>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMMemFile.h"

namespace {

constexpr uint32_t kAreaSize = kCompressAreaSize;

// Lowest byte first whatever the machine's own order: 0x00012345 becomes 45 23 01 00.
void WriteU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// The target is emptied before anything else, so the source must not lie inside it, and a failure
// leaves it empty rather than half filled. A null source is accepted only with a length of 0,
// which still gives a header and a valid empty stream.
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
    // With Z_FINISH, deflate returns Z_OK while it needs more room and Z_STREAM_END when done. A
    // stream of 70000 bytes takes three rounds through a 32 KB area: 32768, 32768 and 4464 bytes.
    do {
        z.next_out = area.get();
        z.avail_out = kAreaSize;
        rc = deflate(&z, Z_FINISH);
        const uint32_t produced = kAreaSize - z.avail_out;
        streamLength += produced;
        // Tested before the append, so the target never holds more stream bytes than the limit;
        // the header is not counted here.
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

namespace {

// A file shorter than this is reported as not compressible without a look at its content.
constexpr uint32_t kSniffMinimumSize = 512;
// Must cover the furthest byte a test looks at: index 7 for the signatures, index 9 for the ID3
// header.
constexpr uint32_t kSniffBytes = 50;

// A leading signature of a file format, and whether such a file is worth compressing.
struct Signature {
    uint8_t offset;
    uint8_t length;
    // Only the first "length" bytes are compared; the rest is zero filling.
    uint8_t bytes[8];
    bool compressible;
};

// Tested in this order; the first match decides.
const Signature kSignatures[] = {
    {0, 5, {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, true},
    {0, 5, {0xFF, 0xD8, 0xFF, 0xFE, 0x00}, false},
    {0, 5, {0xFF, 0xD8, 0xFF, 0xE1, 0x17}, false},
    {0, 4, {0x50, 0x4B, 0x03, 0x04}, false},
    {0, 3, {0x1F, 0x8B, 0x08}, false},
    {0, 6, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A}, false},
    {0, 8, {0x50, 0x4B, 0x30, 0x30, 0x50, 0x4B, 0x03, 0x04}, false},
    {0, 3, {0x42, 0x5A, 0x68}, false},
    {0, 2, {0x1F, 0x9D}, false},
    {0, 4, {'M', 'S', 'C', 'F'}, false},
    {0, 4, {'Z', 'O', 'O', ' '}, false},
    {0, 5, {'-', 'l', 'h', '5', '-'}, false},
    {0, 2, {0x60, 0xEA}, false},
    {0, 6, {'G', 'I', 'F', '8', '9', 'a'}, true},
    {0, 6, {'G', 'I', 'F', '8', '7', 'a'}, true},
    {0, 3, {0x49, 0x49, 0x2A}, false},
    {0, 3, {0x4D, 0x4D, 0x2A}, false},
    {0, 4, {'S', 'I', 'T', '!'}, false},
    {0, 7, {'S', 't', 'u', 'f', 'f', 'I', 't'}, false},
    {0, 4, {'R', 'a', 'r', '!'}, false},
    {0, 4, {0x00, 0x00, 0x01, 0xB3}, false},
    {0, 4, {'A', 'V', 'I', ' '}, false},
    {0, 4, {0x2E, 0x72, 0x61, 0xFD}, false},
    {0, 4, {0x5F, 0x27, 0xA8, 0x89}, false},
    {0, 4, {'8', 'B', 'P', 'S'}, false},
    {0, 4, {'8', 'B', 'I', 'M'}, false},
    {0, 4, {0x7F, 0xFE, 0x34, 0x0A}, true},
    {0, 6, {0x12, 0x34, 0x56, 0x78, 0x90, 0xFF}, true},
    {0, 8, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}, true},
    {4, 4, {'m', 'o', 'o', 'v'}, false},
};

// An ID3 tag header: "ID3", version bytes below FF, a size of four 7-bit bytes.
bool HasId3Tag(const uint8_t* b) {
    if (b[0] != 'I' || b[1] != 'D' || b[2] != '3' || b[3] == 0xFF || b[4] == 0xFF) return false;
    // Byte 5, the tag's flags, is left untested. A size byte with its top bit set cannot belong to
    // a tag.
    for (int i = 6; i < 10; ++i)
        if (b[i] >= 0x80) return false;
    return true;
}

// An MPEG audio frame header: the sync bits, a layer, and a bit rate that is neither free nor bad.
bool HasMpegAudioFrame(const uint8_t* b) {
    // FF FB 90 passes: FB has the high nibble F and layer bits 02, and 90 has the rate nibble 9. A
    // third byte of 0x or Fx fails.
    return b[0] == 0xFF && (b[1] & 0xF0) == 0xF0 && (b[1] & 0x06) != 0 && (b[2] & 0xF0) != 0 &&
           (b[2] & 0xF0) != 0xF0;
}

}  // namespace

// A file that matches no test counts as compressible; one that cannot be opened or fully sniffed
// does not. A file opened here is closed again, while one that was already open, or a memory file,
// is left at its first byte for the next reader.
bool COVCompressor::IsCompressible(CQMFile& file) {
    const bool opened = !file.IsOpen() && !file.IsMemoryFile();
    if (opened && !file.OpenForRead()) return false;
    file.Rewind();
    uint8_t head[kSniffBytes] = {};
    bool compressible = false;
    if (file.GetSize64() >= kSniffMinimumSize &&
        file.Read(head, kSniffBytes) == static_cast<int32_t>(kSniffBytes)) {
        compressible = !HasId3Tag(head) && !HasMpegAudioFrame(head);
        for (const Signature& s : kSignatures) {
            if (std::memcmp(head + s.offset, s.bytes, s.length) == 0) {
                compressible = s.compressible;
                break;
            }
        }
    }
    if (opened)
        file.Close();
    else
        file.Rewind();
    return compressible;
}

// A method other than 0 or 1 is refused before either file is touched.
uint32_t COVCompressor::CompressFile(CQMFile& source, CQMFile& target) {
    if (method == 1) return CompressFileZlib(source, target);
    if (method == 0) return CompressFileLzw12(source, target);
    return SetError(CompressorGeneralError);
}

// Gives back a bare code and leaves SetError to the callers, which still have files to close. The
// size is checked before the target is closed and reopened, and inputSize is set here for the zlib
// header. A reserve of 0 makes a memory target reserve as much as the input is long.
uint32_t COVCompressor::OpenFiles(CQMFile& source, CQMFile& target, uint32_t reserve) {
    if (!source.IsOpen() && !source.OpenForRead()) return CompressorReadError;
    const uint64_t size = source.GetSize64();
    // The zlib form states the size in 32 bits: a larger file cannot take this form.
    if (size > CQMFile::kMaxSendableSize) return CompressorGeneralError;
    inputSize = static_cast<uint32_t>(size);
    // A source that came in open may stand anywhere, but its whole content is to be compressed.
    source.Rewind();
    target.Close();
    if (target.IsMemoryFile())
        static_cast<CQMMemFile&>(target).Reserve(reserve ? reserve : inputSize);
    if (!target.Open(FileWrite)) return CompressorWriteError;
    return CompressorNoError;
}

// On failure nothing here removes what was already written, so the target's content counts only
// when the result is CompressorNoError. The source is closed too, even when the caller had it
// open.
uint32_t COVCompressor::CompressFileZlib(CQMFile& source, CQMFile& target) {
    outputBytes = 0;
    uint32_t result = OpenFiles(source, target, maximumOutput);
    z_stream z{};
    bool started = false;
    if (result == CompressorNoError) {
        uint8_t header[kZlibHeaderSize];
        std::memcpy(header, kZlibTag, kTagSize);
        WriteU32(header + kTagSize, inputSize);
        if (target.Write(header, sizeof(header)) != static_cast<int32_t>(sizeof(header)))
            result = CompressorWriteError;
    }
    if (result == CompressorNoError) {
        started = deflateInit(&z, level) == Z_OK;
        if (!started) result = CompressorGeneralError;
    }
    auto in = std::make_unique<uint8_t[]>(kAreaSize);
    auto out = std::make_unique<uint8_t[]>(kAreaSize);
    uint64_t streamLength = 0;
    uint64_t read = 0;
    while (result == CompressorNoError) {
        const int32_t got = source.Read(in.get(), kAreaSize);
        if (got < 0) {
            result = CompressorReadError;
            break;
        }
        read += static_cast<uint32_t>(got);
        // A short read marks the end. A source of exactly 65536 bytes gives two full 32 KB reads
        // and then one of 0 bytes, which finishes the stream without further input. An empty
        // source finishes in the first round.
        const bool last = static_cast<uint32_t>(got) < kAreaSize;
        z.next_in = in.get();
        z.avail_in = static_cast<uInt>(got);
        int rc;
        do {
            z.next_out = out.get();
            z.avail_out = kAreaSize;
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            // Z_BUF_ERROR is no failure: when the previous round filled the area exactly and
            // nothing was left over, the extra call has nothing to do and says so.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                result = CompressorGeneralError;
                break;
            }
            const uint32_t produced = kAreaSize - z.avail_out;
            streamLength += produced;
            if (maximumOutput != 0 && streamLength > maximumOutput) {
                result = CompressorMaxSizeExceeded;
                break;
            }
            // A round may produce nothing, since deflate holds back small input, so an empty write
            // is skipped.
            if (produced && target.Write(out.get(), produced) != static_cast<int32_t>(produced)) {
                result = CompressorWriteError;
                break;
            }
        } while (last ? rc != Z_STREAM_END : z.avail_out == 0);
        if (last) break;
    }
    // A source that changed size while it was read would not match the stated length.
    if (result == CompressorNoError && read != inputSize) result = CompressorReadError;
    if (result == CompressorNoError) {
        outputBytes = static_cast<uint32_t>(streamLength + 4);
        // The loop counted the stream alone; now the header is added. With a limit of 1000, a
        // stream of 1000 bytes passes the loop and is refused here.
        if (maximumOutput != 0 && streamLength + kZlibHeaderSize > maximumOutput)
            result = CompressorMaxSizeExceeded;
    }
    if (started) deflateEnd(&z);
    source.Close();
    target.Close();
    return SetError(result);
}

namespace {

constexpr uint32_t kLzwHashSize = 5021;  // a prime
// Input bytes between two looks at the compression ratio.
constexpr uint32_t kRatioWindow = 10000;

// Packs 12-bit codes two into three bytes and writes them through a 32 KB area.
class LzwCodeWriter {
public:
    LzwCodeWriter(CQMFile& out, uint32_t limit)
        : target(out), maximum(limit), area(new uint8_t[kAreaSize]) {}

    // Codes must fit in 12 bits. 0xABC followed by 0xDEF gives AB, CD, EF: the first call puts AB
    // and keeps C0, the second fills in the D and adds EF. The coder may ignore the returned value
    // because an error stays in the error field.
    bool WriteCode(uint16_t code) {
        if (!halfPending) {
            halfPending = true;
            pendingBits = static_cast<uint8_t>((code & 0xF) << 4);
            return Put(static_cast<uint8_t>(code >> 4));
        }
        halfPending = false;
        return Put(static_cast<uint8_t>(pendingBits | (code >> 8))) &&
               Put(static_cast<uint8_t>(code & 0xFF));
    }

    // The byte of a pending half code (its low nibble, then 0), and whatever the area holds.
    bool Finish() {
        if (halfPending && !Put(pendingBits)) return false;
        halfPending = false;
        return Flush();
    }

    uint32_t error = CompressorNoError;
    uint64_t outputBytes = 0;
    // Bytes put since the coder last set this to 0; it serves the ratio only, not the limit.
    uint32_t windowOutput = 0;

private:
    bool Put(uint8_t b) {
        // Once an error is set no byte is stored. This also keeps the index in range: a failed
        // Flush leaves "used" at the area's size, and another byte would land past its end.
        if (error != CompressorNoError) return false;
        area[used++] = b;
        ++outputBytes;
        ++windowOutput;
        if (maximum != 0 && outputBytes > maximum) {
            error = CompressorMaxSizeExceeded;
            return false;
        }
        return used < kAreaSize || Flush();
    }

    bool Flush() {
        if (used && target.Write(area.get(), used) != static_cast<int32_t>(used)) {
            error = CompressorWriteError;
            return false;
        }
        used = 0;
        return true;
    }

    CQMFile& target;
    uint32_t maximum;
    std::unique_ptr<uint8_t[]> area;
    uint32_t used = 0;
    bool halfPending = false;
    uint8_t pendingBits = 0;
};

// The coder's dictionary: (prefix code, byte) -> code, open addressing in a prime-sized table;
// an entry whose code is kLzwCodeLimit is empty.
class LzwDictionary {
public:
    void Clear() {
        // Resetting the codes is enough, as Find tests the code before it looks at prefix and
        // byte.
        for (auto& e : entries) e.code = kLzwCodeLimit;
    }

    // The index of (prefix, byte), or of the empty entry where it belongs.
    uint32_t Find(uint16_t prefix, uint8_t byte) const {
        uint32_t index = (static_cast<uint16_t>(prefix << 7) ^ byte) % kLzwHashSize;
        uint32_t step = 11;
        int wraps = 0;
        while (entries[index].code != kLzwCodeLimit) {
            if (entries[index].prefix == prefix && entries[index].byte == byte) return index;
            index += step;
            if (index >= kLzwHashSize) {
                index -= kLzwHashSize;
                // From the sixth wrap on, each entry is visited in turn.
                if (++wraps > 5) step = 1;
            }
        }
        return index;
    }

    // The coder fills an entry by position as byte, code, prefix, so the order of these fields
    // matters.
    struct Entry {
        uint8_t byte = 0;
        uint16_t code = kLzwCodeLimit;
        uint16_t prefix = 0;
    };
    Entry entries[kLzwHashSize];
};

}  // namespace

// Each step extends the current string while the dictionary knows it, else writes its code and
// enters the longer string. With F as kLzwFirstString, "ababa" writes a, b, F, a and the end code,
// and enters "ab" as F, "ba" as F+1 and "aba" as F+2. No input size is stored, so the end code
// alone marks the end.
uint32_t COVCompressor::CompressFileLzw12(CQMFile& source, CQMFile& target) {
    inputBytes = 0;
    outputBytes = 0;
    uint32_t result = OpenFiles(source, target, 0);
    LzwCodeWriter writer(target, maximumOutput);
    if (result == CompressorNoError &&
        target.Write(kLzw12Tag, kTagSize) != static_cast<int32_t>(kTagSize))
        result = CompressorWriteError;
    // The tag went to the target directly, so it is added here to make the limit cover the whole
    // file.
    writer.outputBytes = kTagSize;
    auto dictionary = std::make_unique<LzwDictionary>();
    dictionary->Clear();
    uint16_t nextCode = kLzwFirstString;
    uint32_t bestRatio = 100;
    uint32_t previousRatio = 100;
    uint32_t windowInput = 0;
    // The code of the string matched so far; -1 right after a reset, before its first byte.
    int32_t current = kLzwEnd;
    // Needed because current starts at a code, not at -1. With an empty source that start value
    // stays, and the end code is written twice.
    bool first = true;
    auto in = std::make_unique<uint8_t[]>(kAreaSize);
    while (result == CompressorNoError) {
        const int32_t got = source.Read(in.get(), kAreaSize);
        if (got < 0) result = CompressorReadError;
        if (got <= 0) break;
        for (int32_t i = 0; i < got && writer.error == CompressorNoError; ++i) {
            const uint8_t c = in[static_cast<size_t>(i)];
            ++inputBytes;
            ++windowInput;
            if (first || current < 0) {
                first = false;
                // A single byte is its own code and needs no dictionary entry.
                current = c;
            } else {
                const uint32_t index = dictionary->Find(static_cast<uint16_t>(current), c);
                LzwDictionary::Entry& entry = dictionary->entries[index];
                if (entry.code != kLzwCodeLimit) {
                    current = entry.code;
                } else {
                    writer.WriteCode(static_cast<uint16_t>(current));
                    // When the codes run out, the dictionary stays as it is and goes on serving
                    // matches until a reset.
                    if (nextCode < kLzwCodeLimit) {
                        entry = {c, nextCode, static_cast<uint16_t>(current)};
                        ++nextCode;
                    }
                    current = c;
                }
            }
            if (windowInput < kRatioWindow) continue;
            // Start a fresh dictionary when the ratio got clearly worse: the data changed.
            const uint32_t ratio = static_cast<uint32_t>(
                static_cast<uint64_t>(writer.windowOutput) * 100 / windowInput);
            windowInput = 0;
            writer.windowOutput = 0;
            if (ratio <= bestRatio) {
                // Output as a percentage of input, so lower is better: 4200 bytes for 10000 is 42.
                // If the next window gives 56, it is above 50 and above 42 + 10, so the dictionary
                // is reset; 50 would not do it. A slow rise such as 42, 50, 58 triggers nothing
                // until the ratio passes 90.
                bestRatio = ratio;
            } else if (ratio > 50 && (ratio > 90 || ratio > previousRatio + 10)) {
                // The string matched so far is named by the old dictionary, so it goes out before
                // the reset; the next byte starts the new dictionary's first string.
                writer.WriteCode(static_cast<uint16_t>(current));
                writer.WriteCode(kLzwReset);
                current = -1;
                dictionary->Clear();
                nextCode = kLzwFirstString;
            }
            previousRatio = ratio;
        }
        if (writer.error != CompressorNoError) result = writer.error;
    }
    if (result == CompressorNoError) {
        // Nothing is pending when the input ended right at a reset.
        if (current >= 0) writer.WriteCode(static_cast<uint16_t>(current));
        writer.WriteCode(kLzwEnd);
        // Must follow the end code: it pads an odd last code to a whole byte and writes what the
        // area still holds.
        writer.Finish();
        result = writer.error;
    }
    outputBytes = static_cast<uint32_t>(writer.outputBytes);
    source.Close();
    target.Close();
    return SetError(result);
}
