#include "core/crypto/COVCrypt.h"

#include <algorithm>
#include <cstring>

#include "core/crypto/KeyAgreementConstants.h"
#include "platform/SecureRandom.h"

namespace {

// Clears memory in a way the optimiser may not drop.
void Wipe(void* bytes, size_t n) {
    volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
    while (n--) *p++ = 0;
}

// libcrypto marks its low-level RC4 functions deprecated in favour of its provider interface,
// which offers RC4 only with the legacy provider loaded. These two wrappers are their only
// callers, so the warning is silenced here alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void LibcryptoRc4SetKey(RC4_KEY& rc4, const uint8_t* key, int keyLength) {
    RC4_set_key(&rc4, keyLength, key);
}
void LibcryptoRc4InPlace(RC4_KEY& rc4, uint8_t* bytes, size_t n) {
    RC4(&rc4, n, bytes, bytes);
}
#pragma GCC diagnostic pop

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
    Wipe(&rc4, sizeof rc4);
    Wipe(&privateValue, sizeof privateValue);
    Wipe(&sharedValue, sizeof sharedValue);
}

void COVCrypt::WipeKeyMaterial() {
    if (keyMaterial.Data()) Wipe(keyMaterial.Data(), keyMaterial.BlockSize());
    keyMaterial.Free();
    Wipe(&scheduled, sizeof scheduled);
    hasScheduled = false;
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
    // The schedule reads key bytes 0..255 only, so a longer key schedules as its first 256.
    LibcryptoRc4SetKey(rc4, key, static_cast<int>(std::min<uint32_t>(keyLength, 256)));
    return true;
}

bool COVCrypt::Rc4KeySchedule() {
    if (!hasScheduled) {
        if (!Rc4KeySchedule(keyMaterial.Data(), keyMaterial.GetSize())) return false;
        scheduled = rc4;
        hasScheduled = true;
        return true;
    }
    rc4 = scheduled;
    return true;
}

void COVCrypt::Rc4CryptBytes(uint8_t* bytes, uint32_t n) {
    if (n) LibcryptoRc4InPlace(rc4, bytes, n);
}

bool COVCrypt::CryptBufferInPlace(CQMBuffer& buffer, uint32_t n, bool cont) {
    if (!cont && !Rc4KeySchedule()) return false;
    const uint32_t size = buffer.GetSize();
    if (n == 0 || n > size) n = size;
    if (buffer.Data()) Rc4CryptBytes(buffer.Data(), n);
    return true;
}
