#include "core/crypto/PasswordScrambler.h"

#include <chrono>
#include <cstring>
#include <string>

#include "core/io/SecureWipe.h"
#include "platform/SecureRandom.h"

using namespace scrambler;

namespace {

// A byte string that wipes itself; its room is reserved up front so that no copy of a secret
// is left behind by a reallocation.
class SecretBytes {
public:
    explicit SecretBytes(size_t room) { bytes.reserve(room); }
    ~SecretBytes() { WipeBytes(bytes.data(), bytes.capacity()); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    std::string bytes;
};

bool InRange(uint8_t b) {
    return b >= kRangeFirst && b < kRangeFirst + kRangeSize;
}

// The shift of position i with the key's shift added, as a value 0 .. kRangeSize - 1.
uint32_t ShiftAt(size_t i, uint32_t keyShift) {
    uint32_t p = static_cast<uint32_t>(i % kPositionModulus);
    uint32_t signedPart = (i % 2 == 0) ? p : kRangeSize - p;
    return (signedPart + keyShift) % kRangeSize;
}

uint8_t Shift(uint8_t b, uint32_t shift) {
    return static_cast<uint8_t>(kRangeFirst + (b - kRangeFirst + shift) % kRangeSize);
}

uint8_t Unshift(uint8_t b, uint32_t shift) {
    return static_cast<uint8_t>(kRangeFirst + (b - kRangeFirst + kRangeSize - shift) % kRangeSize);
}

int LetterValue(char c) {
    const char* at = std::strchr(kLetters, c);
    return (c && at) ? static_cast<int>(at - kLetters) : -1;
}

uint32_t RandomKey() {
    uint32_t r = 0;
    if (!platform::FillRandomBytes(&r, sizeof r)) {
        // The key only varies the text; it protects nothing, so the clock will do.
        r = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return r % kKeyCount;
}

}  // namespace

void ScramblePassword(const char* password, CQMString& out) {
    ScramblePasswordWithKey(password, RandomKey(), out);
}

void ScramblePasswordWithKey(const char* password, uint32_t key, CQMString& out) {
    key %= kKeyCount;
    size_t length = password ? std::strlen(password) : 0;
    SecretBytes padded(length < kMinimumLength ? kMinimumLength : length);
    padded.bytes.assign(password ? password : "", length);
    while (padded.bytes.size() < kMinimumLength) padded.bytes += ' ';

    size_t n = padded.bytes.size();
    SecretBytes middle(n + n / 3 + 4);
    uint8_t filler = kFirstFiller;
    for (size_t i = n; i-- > 0;) {
        uint8_t b = static_cast<uint8_t>(padded.bytes[i]);
        if (InRange(b)) b = Shift(b, ShiftAt(i, kKeyShifts[key]));
        middle.bytes += static_cast<char>(b);
        if ((n - i) % 3 == 0) {
            if (n - i > 3) filler = NextFiller(filler, b);
            middle.bytes += static_cast<char>(filler);
        }
    }
    while (middle.bytes.size() % 4) middle.bytes += '\0';

    SecretBytes letters(middle.bytes.size() * 2 + 1);
    for (size_t g = 0; g < middle.bytes.size(); g += 4) {
        for (uint8_t bit : kBitOrder) {
            uint32_t nibble = 0;
            for (uint32_t k = 0; k < 4; ++k) {
                nibble |= ((static_cast<uint8_t>(middle.bytes[g + k]) >> bit) & 1u) << k;
            }
            letters.bytes += kLetters[nibble];
        }
    }
    letters.bytes += kKeyLetters[key];
    out.SetFromUtf8(letters.bytes.data(), static_cast<uint32_t>(letters.bytes.size()));
}

void UnscramblePassword(const char* text, CQMString& out) {
    out.SetFromUtf8("", 0);
    size_t length = text ? std::strlen(text) : 0;
    if (length <= 1 || (length - 1) % 8 != 0) return;
    const char* keyAt = std::strchr(kKeyLetters, text[length - 1]);
    if (!keyAt) return;
    uint32_t keyShift = kKeyShifts[keyAt - kKeyLetters];

    size_t groups = (length - 1) / 8;
    SecretBytes middle(groups * 4);
    for (size_t g = 0; g < groups; ++g) {
        uint8_t bytes[4] = {0, 0, 0, 0};
        for (size_t j = 0; j < 8; ++j) {
            int nibble = LetterValue(text[g * 8 + j]);
            if (nibble < 0) return;
            for (uint32_t k = 0; k < 4; ++k) {
                bytes[k] |= static_cast<uint8_t>(((nibble >> k) & 1) << kBitOrder[j]);
            }
        }
        middle.bytes.append(reinterpret_cast<const char*>(bytes), 4);
        WipeBytes(bytes, sizeof bytes);
    }
    while (!middle.bytes.empty() && middle.bytes.back() == '\0') middle.bytes.pop_back();

    // Every fourth byte is a filler; the others are the padded password, last byte first.
    SecretBytes walked(middle.bytes.size());
    for (size_t i = 0; i < middle.bytes.size(); ++i) {
        if (i % 4 != 3) walked.bytes += middle.bytes[i];
    }
    size_t n = walked.bytes.size();
    SecretBytes password(n);
    password.bytes.resize(n);
    for (size_t k = 0; k < n; ++k) {
        size_t i = n - 1 - k;
        uint8_t b = static_cast<uint8_t>(walked.bytes[k]);
        password.bytes[i] = static_cast<char>(InRange(b) ? Unshift(b, ShiftAt(i, keyShift)) : b);
    }
    out.SetFromUtf8(password.bytes.data(), static_cast<uint32_t>(n));
    out.TrimRight();
}
