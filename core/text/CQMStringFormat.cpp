// CQMString: printf formatting and numbers, always in the "C" locale.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "core/text/CQMString.h"
#include "core/text/ScopedCLocale.h"
#include "core/text/TextEncoding.h"

namespace {

// vsnprintf in the "C" locale, on a copy of the arguments so that the caller's list can be
// used again.
int32_t PrintC(char* out, size_t size, const char* format, va_list args) {
    const ScopedCLocale c;
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(out, size, format, copy);
    va_end(copy);
    return n;
}

int32_t PrintCf(char* out, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int32_t PrintCf(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = PrintC(out, size, format, args);
    va_end(args);
    return n;
}

// A format that is not UTF-8 is read as the constructor reads 8-bit text.
const char* Utf8Format(const char* format, CQMString& converted) {
    if (IsValidUtf8(format, static_cast<uint32_t>(std::strlen(format)))) return format;
    converted.SetFromText(format);
    return converted.GetText();
}

}  // namespace

int32_t EstimateFormatSize(const char* format, va_list args) {
    if (!format) return 0;
    return PrintC(nullptr, 0, format, args);
}

// The result is printed into a block of its own and then taken over, so that the format or an
// argument may be this string's own text.
namespace {

int32_t FormatInto(CQMString& s, const uint32_t* limit, const char* format, va_list args) {
    if (!format || !*format) {
        s.Clear();
        return 0;
    }
    CQMString converted;
    const char* f = Utf8Format(format, converted);
    const int32_t n = PrintC(nullptr, 0, f, args);
    if (n < 0) {
        s.Clear();
        return n;
    }
    std::vector<char> out(static_cast<size_t>(n) + 1);
    PrintC(out.data(), out.size(), f, args);
    s.SetFromUtf8(out.data(), static_cast<uint32_t>(std::strlen(out.data())));
    if (limit) s.TruncateToBytes(*limit);
    return n;
}

}  // namespace

int32_t CQMString::FormatV(const char* format, va_list args) {
    return FormatInto(*this, nullptr, format, args);
}

int32_t CQMString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = FormatInto(*this, nullptr, format, args);
    va_end(args);
    return n;
}

int32_t CQMString::FormatSized(uint32_t room, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t n = FormatInto(*this, &room, format, args);
    va_end(args);
    return n;
}

void CQMString::SetInt(int32_t value) {
    Format("%d", value);
}
void CQMString::SetUnsigned(uint32_t value) {
    Format("%u", value);
}
void CQMString::SetUShort(uint16_t value) {
    Format("%u", static_cast<unsigned>(value));
}

void CQMString::SetDouble(double value) {
    Format("%f", value);
    if (!std::strchr(GetText(), '.')) return;
    TrimRightChars("0");
    TrimRightChars(".");
}

namespace {

template <class... Args>
void AppendPrinted(CQMString& s, const char* format, Args... args) {
    char scratch[64];
    PrintCf(scratch, sizeof scratch, format, args...);
    s.AppendText(scratch);
}

}  // namespace

void CQMString::AppendInt(int32_t value) {
    AppendPrinted(*this, "%d", value);
}
void CQMString::AppendUnsigned(uint32_t value) {
    AppendPrinted(*this, "%u", value);
}
void CQMString::AppendUShort(uint16_t value) {
    AppendPrinted(*this, "%u", static_cast<unsigned>(value));
}
void CQMString::AppendDouble(double value) {
    AppendPrinted(*this, "%g", value);
}

uint32_t DecimalWidth(uint32_t value) {
    uint32_t width = 1;
    while (value >= 10) {
        value /= 10;
        ++width;
    }
    return width;
}

int32_t CQMString::ToInt(const CQMString* s) {
    if (!s || !s->data) return 0;
    // strtoll saturates instead of the undefined overflow of atoi; the i32 range is then
    // clamped the same way.
    const long long v = std::strtoll(s->GetText(), nullptr, 10);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

double CQMString::ToDouble(const CQMString* s) {
    if (!s || !s->data) return 0.0;
    return strtod_l(s->GetText(), nullptr, ScopedCLocale::Handle());
}
