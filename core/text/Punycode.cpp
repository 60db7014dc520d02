/*
 * Turns a host name into its ASCII form label by label. EncodeHostName copies a single-byte name
 * whole; otherwise it cuts at dots, keeps ASCII labels and passes the code points of the others to
 * PunycodeEncode. That writes the ASCII characters first, then the remaining code points in
 * ascending order as variable-length numbers, with PunycodeAdapt retuning the digit thresholds
 * after each one.
 */
#include "core/text/Punycode.h"

#include <cstring>
#include <vector>

#include "core/text/CQMString.h"

namespace {

constexpr uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700;
constexpr uint32_t kInitialBias = 72, kInitialN = 128;
constexpr uint32_t kMaxInt = 0xFFFFFFFFu;

// 0-25 are a-z, 26-35 are 0-9.
char EncodeDigit(uint32_t d) {
    return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26));
}

}  // namespace

uint32_t PunycodeAdapt(uint32_t delta, uint32_t numPoints, bool firstTime) {
    delta = firstTime ? delta / kDamp : delta / 2;
    delta += delta / numPoints;
    uint32_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
        delta /= kBase - kTMin;
        k += kBase;
    }
    return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

int PunycodeEncode(uint32_t count, const uint32_t* input, uint32_t* outputLength, char* output) {
    const uint32_t maxOut = *outputLength;
    uint32_t out = 0;
    for (uint32_t j = 0; j < count; ++j) {
        if (input[j] < 0x80) {
            // Room for this one and the delimiter that may follow.
            if (maxOut - out < 2) return kPunycodeBigOutput;
            output[out++] = static_cast<char>(input[j]);
        }
    }
    const uint32_t b = out;
    // h counts code points handled, not bytes written, so the delimiter is left out of it.
    uint32_t h = b;
    if (b > 0) output[out++] = '-';

    uint32_t n = kInitialN, delta = 0, bias = kInitialBias;
    while (h < count) {
        uint32_t m = kMaxInt;
        for (uint32_t j = 0; j < count; ++j) {
            if (input[j] >= n && input[j] < m) m = input[j];
        }
        // Dividing the room left tests the product and sum of the next line without computing a
        // value that could wrap.
        if (m - n > (kMaxInt - delta) / (h + 1)) return kPunycodeOverflow;
        delta += (m - n) * (h + 1);
        n = m;
        for (uint32_t j = 0; j < count; ++j) {
            if (input[j] < n) {
                if (++delta == 0) return kPunycodeOverflow;
            }
            if (input[j] == n) {
                // For "bücher" delta is (252 - 128) * 6 + 1 = 745 at the ü; with bias 72 the
                // thresholds 1, 1 and 26 give the digits 10, 21 and 0, so the output is
                // "bcher-kva".
                uint32_t q = delta;
                for (uint32_t k = kBase;; k += kBase) {
                    // Tested before the break, so this also covers the last digit, written after
                    // the loop.
                    if (out >= maxOut) return kPunycodeBigOutput;
                    uint32_t t = k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias;
                    if (q < t) break;
                    output[out++] = EncodeDigit(t + (q - t) % (kBase - t));
                    q = (q - t) / (kBase - t);
                }
                output[out++] = EncodeDigit(q);
                bias = PunycodeAdapt(delta, h + 1, h == b);
                delta = 0;
                ++h;
            }
        }
        ++delta;
        // Code points equal to n are done, so the next search must start above it.
        ++n;
    }
    *outputLength = out;
    return kPunycodeSuccess;
}

const char* EncodeHostName(const CQMString& host, CQMString* out) {
    if (!out) return nullptr;
    if (host.IsSingleByteText()) {
        out->Assign(host);
        return out->GetText();
    }
    out->Reset(100);
    constexpr uint32_t kArea = 500;
    char area[kArea];
    const char* text = host.GetText();
    const uint32_t length = host.GetLength();
    uint32_t from = 0;
    for (bool first = true;; first = false) {
        const char* dot = static_cast<const char*>(std::memchr(text + from, '.', length - from));
        const uint32_t end = dot ? static_cast<uint32_t>(dot - text) : length;
        if (!first) out->AppendChar('.');
        CQMString label;
        label.SetFromUtf8(text + from, end - from);
        // Equal counts mean that each character takes one byte, hence an ASCII label.
        if (label.GetCharCount() == label.GetLength()) {
            out->AppendString(&label);
        } else {
            out->AppendUtf8("xn--");
            std::vector<uint32_t> cps;
            for (const char32_t* cp = label.ToUtf32(); cp && *cp; ++cp) cps.push_back(*cp);
            // The encoder adds no terminator and leaves written unchanged on failure, so the zero
            // fill is what lets strnlen find the end.
            std::memset(area, 0, kArea);
            uint32_t written = kArea;
            // Whatever the status, the bytes written so far are taken.
            PunycodeEncode(static_cast<uint32_t>(cps.size()), cps.data(), &written, area);
            out->AppendUtf8Bytes(area, static_cast<int32_t>(strnlen(area, kArea)));
        }
        if (!dot) break;
        from = end + 1;
    }
    return out->GetText();
}
