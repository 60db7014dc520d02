/*
 * Loads all the bytes in one read, closes the file and then picks a decoding. Valid UTF-8 is
 * tested first, so the detected kind matters only for bytes that fail that test.
 */
#include "core/io/TextFileReader.h"

#include <cstring>
#include <vector>

#include "core/io/CQMFile.h"
#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"

bool ReadTextFromFile(CQMFile& file, CQMString& text) {
    if (!file.OpenForRead()) return false;
    const uint64_t size = file.GetSize64();
    // The text's length is a u32 with room for its terminator.
    if (size >= UINT32_MAX) {
        file.Close();
        return false;
    }
    std::vector<char> bytes(static_cast<size_t>(size));
    const int32_t got = size ? file.Read(bytes.data(), static_cast<uint32_t>(size)) : 0;
    // The file object does the detection, so this comes before Close.
    const TextEncodingKind kind = file.DetectTextEncoding();
    file.Close();
    // A short or failed read ends here, before text is changed.
    if (got != static_cast<int32_t>(size)) return false;
    const uint32_t n = static_cast<uint32_t>(size);
    const char* raw = n ? bytes.data() : "";
    // With a UTF-8 mark the bytes are taken as UTF-8 even when the validity test fails.
    if (IsValidUtf8(raw, n) || kind == TextEncodingUtf8) {
        text.SetFromUtf8(raw, n);
        return true;
    }
    switch (kind) {
        case TextEncodingUtf16Le:
        case TextEncodingUtf16Be: {
            // An odd last byte is dropped: 7 bytes give 3 units.
            std::vector<char16_t> units(n / 2);
            if (!units.empty())
                std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
            text.SetFromUtf16(units.data(), static_cast<uint32_t>(units.size()),
                              kind == TextEncodingUtf16Be);
            return true;
        }
        case TextEncodingUtf32Le:
        case TextEncodingUtf32Be:
            text.Clear();
            return false;
        default:
            text.SetFromAnsi(raw, n);
            return !text.IsEmpty();
    }
}

bool ReadTextFile(const CQMString& path, CQMString& text) {
    CQMFile file(&path);
    return ReadTextFromFile(file, text);
}
