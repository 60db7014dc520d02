// CQMString: substrings, replacing and cutting. Positions are bytes; cuts never split a
// UTF-8 sequence unless an operation says so.

#include <cstring>
#include <string>
#include <string_view>

#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"

namespace {

bool IsContinuation(uint8_t b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

void CQMString::GetSubstring(const CQMString& source, uint32_t count, CQMString& out,
                             uint32_t start, bool toEnd) {
    const uint32_t length = source.length;
    if (start > length) start = length;
    if (toEnd || count > length - start) count = length - start;
    if (count == 0) {
        out.Clear();
        return;
    }
    const char* text = source.GetText();
    uint32_t end = start + count;
    while (start < length && IsContinuation(text[start])) ++start;
    while (end < length && IsContinuation(text[end])) ++end;
    if (end < start) end = start;
    // The source may be out itself: copy before setting.
    const std::string piece(text + start, end - start);
    out.SetFromUtf8(piece.data(), static_cast<uint32_t>(piece.size()));
}

CQMString* CQMString::NewSubstring(const CQMString& source, uint32_t start, uint32_t count) {
    if (start > source.length) return nullptr;
    auto* piece = new CQMString();
    GetSubstring(source, count, *piece, start, count == 0);
    return piece;
}

CQMString CQMString::Mid(const CQMString& source, int32_t start, int32_t count) {
    const uint32_t length = source.length;
    const uint32_t from = start < 0 ? 0 : static_cast<uint32_t>(start);
    uint32_t n = count < 0 ? 0 : static_cast<uint32_t>(count);
    if (from <= length && n > length - from) n = length - from;
    if (from == 0 && n == length) return source;
    CQMString out;
    GetSubstring(source, n, out, from, false);
    return out;
}

CQMString CQMString::MidFrom(const CQMString& source, int32_t start) {
    const int32_t length = static_cast<int32_t>(source.length);
    if (start < 0) start = 0;
    if (start > length) start = length;
    return Mid(source, start, length - start);
}

CQMString CQMString::Left(const CQMString& source, int32_t count) {
    if (count < 0) count = 0;
    if (static_cast<uint32_t>(count) >= source.length) return source;
    return Mid(source, 0, count);
}

bool CQMString::Replace(const char* find, const char* replacement, int32_t max) {
    if (length == 0 || !find || !*find) return false;
    const std::string_view text(GetText(), length);
    const std::string_view what(find);
    const std::string_view with(replacement ? replacement : "");
    std::string out;
    size_t from = 0;
    int32_t done = 0;
    while (max <= 0 || done < max) {
        const size_t at = text.find(what, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + what.size();
        ++done;
    }
    if (done == 0) return false;
    out.append(text.substr(from));
    SetFromUtf8(out.data(), static_cast<uint32_t>(out.size()));
    return true;
}

void CQMString::ReplaceEach(const char* const find[4], const char* const replacement[4]) {
    if (length == 0) return;
    const std::string original(GetText(), length);
    for (int i = 0; i < 4; ++i) {
        if (!find[i] || !*find[i] || original.find(find[i]) == std::string::npos) continue;
        Replace(find[i], replacement[i], 0);
    }
}

bool CQMString::ReplaceChar(char from, char to) {
    if (from == 0) return false;
    bool replaced = false;
    for (uint32_t i = 0; i < length; ++i) {
        if (data[i] == static_cast<uint8_t>(from)) {
            data[i] = static_cast<uint8_t>(to);
            replaced = true;
        }
    }
    if (replaced) {
        DiscardCache();
        if (to == 0) RecountLength();  // the text ends at the first zero byte
    }
    return replaced;
}

void CQMString::ReplaceRange(int32_t start, int32_t count, const char* text) {
    if (start < 0 || count < 0 || !text) return;
    const auto from = static_cast<uint32_t>(start);
    const auto n = static_cast<uint32_t>(count);
    if (from > length || static_cast<uint64_t>(from) + n > length) return;
    const std::string inserted(text);  // the text may lie inside this string
    const auto added = static_cast<uint32_t>(inserted.size());
    DiscardCache();
    const uint32_t newLength = length - n + added;
    EnsureSize(newLength + 1, true);
    std::memmove(data + from + added, data + from + n, length - from - n);
    std::memcpy(data + from, inserted.data(), added);
    length = newLength;
    data[length] = 0;
}

bool CQMString::TruncateAt(char c, bool fromEnd, bool keepByte) {
    if (length == 0 || c == 0) return false;
    const char* text = GetText();
    const char* at = fromEnd ? std::strrchr(text, c) : std::strchr(text, c);
    if (!at) return false;
    data[at - text + (keepByte ? 1 : 0)] = 0;
    RecountLength();
    DiscardCache();
    return true;
}

bool CQMString::TruncateToBytes(uint32_t n) {
    if (length <= n) return false;
    while (n > 0 && IsContinuation(data[n])) --n;
    data[n] = 0;
    DiscardCache();
    RecountLength();
    return true;
}

bool CQMString::TruncateToChars(uint32_t n) {
    if (length <= n) return false;
    return TruncateToBytes(Utf8BytesForChars(GetText(), static_cast<int32_t>(n)));
}

void CQMString::TrimLeftChars(const char* set) {
    if (length == 0 || !set) return;
    const size_t skip = std::strspn(GetText(), set);
    if (skip == 0) return;
    std::memmove(data, data + skip, length - skip + 1);
    RecountLength();
    DiscardCache();
}

void CQMString::TrimRightChars(const char* set) {
    if (length == 0 || !set) return;
    DiscardCache();
    while (length > 0 && std::strchr(set, data[length - 1]) && data[length - 1] != 0) {
        data[--length] = 0;
    }
}
