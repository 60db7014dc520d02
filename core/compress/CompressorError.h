#pragma once
// What the compressor and the decompressor share: the tags that open the two compressed forms,
// their error codes and the texts the error codes stand for.

#include <cstdint>

// "OZLIB" and one NUL, then the u32 plain length at offset 6, then a zlib stream from offset 10.
inline constexpr uint8_t kZlibTag[6] = {'O', 'Z', 'L', 'I', 'B', 0};
inline constexpr uint32_t kZlibHeaderSize = 10;
// "LZW12" and one NUL, then 12-bit codes, two codes in three bytes.
inline constexpr uint8_t kLzw12Tag[6] = {'L', 'Z', 'W', '1', '2', 0};
inline constexpr uint32_t kTagSize = sizeof(kZlibTag);

// Both forms stream through areas of this size.
inline constexpr uint32_t kCompressAreaSize = 32768;

// The LZW form's codes: 0-255 the bytes, then the end and reset codes, then the strings the
// dictionary makes, up to 4,095.
inline constexpr uint16_t kLzwEnd = 256;
inline constexpr uint16_t kLzwReset = 257;
inline constexpr uint16_t kLzwFirstString = 258;
inline constexpr uint16_t kLzwCodeLimit = 4096;

enum CompressorError : uint32_t {
    CompressorNoError = 0,
    CompressorGeneralError = 1,  // zlib failure, unknown tag or method, malformed data
    CompressorWriteError = 2,
    CompressorReadError = 3,
    CompressorMemoryError = 4,
    CompressorMaxSizeExceeded = 5,  // the compressor's output limit
};

// The text of an error code; null for no error. The decompressor has no size limit of the
// compressor's kind, so it names code 5 "Undefined error." like any unknown code.
const char* CompressorErrorText(uint32_t code, bool forDecompressor);
