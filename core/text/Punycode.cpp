#include "core/text/Punycode.h"

namespace {

constexpr uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700;
constexpr uint32_t kInitialBias = 72, kInitialN = 128;
constexpr uint32_t kMaxInt = 0xFFFFFFFFu;

// 0-25 are a-z, 26-35 are 0-9.
char EncodeDigit(uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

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
    uint32_t h = b;
    if (b > 0) output[out++] = '-';

    uint32_t n = kInitialN, delta = 0, bias = kInitialBias;
    while (h < count) {
        uint32_t m = kMaxInt;
        for (uint32_t j = 0; j < count; ++j) {
            if (input[j] >= n && input[j] < m) m = input[j];
        }
        if (m - n > (kMaxInt - delta) / (h + 1)) return kPunycodeOverflow;
        delta += (m - n) * (h + 1);
        n = m;
        for (uint32_t j = 0; j < count; ++j) {
            if (input[j] < n) {
                if (++delta == 0) return kPunycodeOverflow;
            }
            if (input[j] == n) {
                uint32_t q = delta;
                for (uint32_t k = kBase;; k += kBase) {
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
        ++n;
    }
    *outputLength = out;
    return kPunycodeSuccess;
}
