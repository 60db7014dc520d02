#pragma once
// The file type codes that file records carry, and their display names.

#include <cstdint>

class CQMString;

enum FileTypeCode : uint16_t {
    kFileTypeUnknown = 0,
    kFileTypeAutoDetect = 1,
    kFileTypeText = 2,
    kFileTypeBinary = 3,
    kFileTypeMacBinary = 4,
    kFileTypeUtf8Text = 5,
    kFileTypeUtf16Text = 6,
    kFileTypeSymlink = 7,
};

// "Unknown", "Auto Detect", "Text", "Binary", "Mac Binary", "UTF-8 Text", "UTF-16 Text",
// "Symlink" for 0 to 7; "Unknown" for every other code. The strings are built once and shared.
const CQMString& GetFileTypeName(uint32_t code);
