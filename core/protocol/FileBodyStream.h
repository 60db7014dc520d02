#pragma once
// What travels after the frame of a message with flag 0x10: the body's bytes in pieces of
// 8,192 (each piece RC4-encrypted when the session is, one keystream per body), then a u32
// trailer, the CRC-32 of the plain bytes (0 when the file could not be opened, 1 when reading
// it fell short). Either side ends a body early by sending the abort pattern in a whole piece.

#include <cstdint>

class CQMBuffer;
class CQMFile;
class CQMString;

inline constexpr uint32_t kFileBodyPiece = 8192;
inline constexpr uint32_t kAbortPatternSize = 32;
// A zero byte, the 30 characters of the text, a zero byte.
inline constexpr char kFileTransferAbortPattern[kAbortPatternSize + 1] =
    "\0Orvanta file transfer aborted.\0";
// The trailer of a body whose file could not be read to its end.
inline constexpr uint32_t kShortBodyTrailer = 1;
// A compressed answer body below this size is received into a memory file.
inline constexpr uint32_t kMemoryFileBodyLimit = 16384;

// Fills the buffer with copies of the pattern; a remainder shorter than the pattern keeps its
// bytes.
void FillAbortPattern(CQMBuffer& buffer);
void FillAbortPattern(uint8_t* bytes, uint32_t n);
// True when there are at least 32 bytes and every whole 32-byte block is the pattern.
bool IsAbortPattern(const CQMBuffer& buffer);
bool IsAbortPattern(const uint8_t* bytes, uint32_t n);

// Copies the file object's path into the string and returns its text.
const char* GetFilePathText(const CQMFile& file, CQMString& out);
