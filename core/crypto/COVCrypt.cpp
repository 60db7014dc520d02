#include "core/crypto/COVCrypt.h"

#include <cstring>
#include <utility>

#include "core/crypto/KeyAgreementConstants.h"
#include "platform/SecureRandom.h"

namespace {

// Clears memory in a way the optimiser may not drop.
void Wipe(void* bytes, size_t n) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
    while (n--) *p++ = 0;
}

}  // namespace

uint32_t KeyAgreementPower(uint32_t base, uint32_t exponent, uint32_t modulus) {
    uint64_t result = 1 % modulus;
    uint64_t square = base % modulus;
    while (exponent) {
        if (exponent & 1) result = result * square % modulus;
        square = square * square % modulus;
        exponent >>= 1;
    }
    return static_cast<uint32_t>(result);
}

COVCrypt::~COVCrypt() {
    WipeKeyMaterial();
    Wipe(state, sizeof state);
    Wipe(&privateValue, sizeof privateValue);
    Wipe(&sharedValue, sizeof sharedValue);
}

void COVCrypt::WipeKeyMaterial() {
    if (keyMaterial.Data()) Wipe(keyMaterial.Data(), keyMaterial.BlockSize());
    keyMaterial.Free();
}

uint32_t COVCrypt::MakeKeyExchangeValue() {
    if (publicValue != 0) return publicValue;
    // Rejection sampling keeps the exponent uniform over its range.
    constexpr uint32_t span = kKeyAgreementPrivateMax - kKeyAgreementPrivateMin + 1;
    for (;;) {
        uint16_t draw = 0;
        if (!platform::FillRandomBytes(&draw, sizeof draw)) return 0;
        if (draw < span) {
            privateValue = kKeyAgreementPrivateMin + draw;
            break;
        }
    }
    publicValue = KeyAgreementPower(kKeyAgreementGenerator, privateValue, kKeyAgreementModulus);
    return publicValue;
}

bool COVCrypt::ComputeSharedKey(uint32_t peerValue) {
    if (peerValue < 1 || peerValue >= kKeyAgreementModulus || privateValue == 0) return false;
    sharedValue = KeyAgreementPower(peerValue, privateValue, kKeyAgreementModulus);
    WipeKeyMaterial();
    keyMaterial.SetSize(4);
    uint8_t* k = keyMaterial.Data();
    for (int b = 0; b < 4; ++b) k[b] = static_cast<uint8_t>(sharedValue >> (8 * b));
    return Rc4KeySchedule();
}

void COVCrypt::SetCryptKeyMaterial(const CQMBuffer* key) {
    WipeKeyMaterial();
    if (!key || key->GetSize() == 0 || !key->Data()) return;
    keyMaterial.SetSize(key->GetSize());
    std::memcpy(keyMaterial.Data(), key->Data(), key->GetSize());
}

bool COVCrypt::Rc4KeySchedule(const uint8_t* key, uint32_t keyLength) {
    if (!key || keyLength == 0) return false;
    for (int n = 0; n < 256; ++n) state[n] = static_cast<uint8_t>(n);
    uint8_t k = 0;
    for (int n = 0; n < 256; ++n) {
        k = static_cast<uint8_t>(k + state[n] + key[n % keyLength]);
        std::swap(state[n], state[k]);
    }
    i = 0;
    j = 0;
    return true;
}

void COVCrypt::Rc4CryptBytes(uint8_t* bytes, uint32_t n) {
    // Local copies: the bytes could alias the state, which would keep the loop from holding
    // the state and the indices in registers.
    uint8_t s[256];
    std::memcpy(s, state, sizeof s);
    uint8_t x = i;
    uint8_t y = j;
    for (uint32_t b = 0; b < n; ++b) {
        x = static_cast<uint8_t>(x + 1);
        y = static_cast<uint8_t>(y + s[x]);
        std::swap(s[x], s[y]);
        bytes[b] ^= s[static_cast<uint8_t>(s[x] + s[y])];
    }
    std::memcpy(state, s, sizeof s);
    Wipe(s, sizeof s);
    i = x;
    j = y;
}

bool COVCrypt::CryptBufferInPlace(CQMBuffer& buffer, uint32_t n, bool cont) {
    if (!cont && !Rc4KeySchedule()) return false;
    const uint32_t size = buffer.GetSize();
    if (n == 0 || n > size) n = size;
    if (buffer.Data()) Rc4CryptBytes(buffer.Data(), n);
    return true;
}
