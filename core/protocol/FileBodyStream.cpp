#include "core/protocol/FileBodyStream.h"

#include <cstring>

#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"

void FillAbortPattern(uint8_t* bytes, uint32_t n) {
    for (uint32_t at = 0; at + kAbortPatternSize <= n; at += kAbortPatternSize) {
        std::memcpy(bytes + at, kFileTransferAbortPattern, kAbortPatternSize);
    }
}

void FillAbortPattern(CQMBuffer& buffer) {
    FillAbortPattern(buffer.Data(), buffer.GetSize());
}

bool IsAbortPattern(const uint8_t* bytes, uint32_t n) {
    if (!bytes || n < kAbortPatternSize) return false;
    for (uint32_t at = 0; at + kAbortPatternSize <= n; at += kAbortPatternSize) {
        if (std::memcmp(bytes + at, kFileTransferAbortPattern, kAbortPatternSize) != 0)
            return false;
    }
    return true;
}

bool IsAbortPattern(const CQMBuffer& buffer) {
    return IsAbortPattern(buffer.Data(), buffer.GetSize());
}

const char* GetFilePathText(const CQMFile& file, CQMString& out) {
    out.Assign(file.GetPath());
    return out.GetText();
}
