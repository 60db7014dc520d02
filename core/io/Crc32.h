#pragma once
// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320): the trailer of every file body
// on the wire, whole-file checks and the decompressor's output check. The text CRC makes CR LF,
// LF and CR line ends count alike, so a text file compares equal whatever its line ends.

#include <cstdint>

// Continues a running CRC-32 (start with 0) over count bytes.
uint32_t UpdateCrc32(const void* bytes, uint32_t count, uint32_t running);

// State of the text CRC between chunks: ordinary, right after a CR, or binary (a NUL was seen:
// the text CRC is 0 and stays 0).
enum TextCrcState : uint32_t { TextCrcOrdinary = 0, TextCrcAfterCr = 1, TextCrcBinary = 2 };

// Continues a running text CRC over count bytes; the state carries over to the next chunk.
uint32_t UpdateTextCrc32(const void* bytes, uint32_t count, uint32_t running, TextCrcState& state);
