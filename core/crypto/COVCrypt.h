#pragma once
// The session cipher of one connection: the 16-bit key agreement of the connect exchange and
// RC4 over each message and file body. Both are weak by design and stay as the server speaks
// them. Key values and key material are never shown in a text and are wiped when replaced or
// destroyed. The keystream comes from libcrypto's RC4; the key agreement and the session key
// are this class's own.

#include <openssl/rc4.h>

#include <cstdint>

#include "core/io/CQMBuffer.h"

class COVCrypt {
public:
    COVCrypt() = default;
    ~COVCrypt();
    COVCrypt(const COVCrypt&) = delete;
    COVCrypt& operator=(const COVCrypt&) = delete;

    // This side's public value; the private value is drawn on the first call and kept for the
    // life of the object, so every call returns the same value. 0 when no random bytes came.
    uint32_t MakeKeyExchangeValue();
    // Agrees on the shared value with the peer's public value; fails, changing nothing, for a
    // value outside 1..modulus-1 or before MakeKeyExchangeValue. On success the key material
    // is the 4 little-endian bytes of the shared value.
    bool ComputeSharedKey(uint32_t peerValue);
    // The key material becomes a copy of the bytes (empty for a null or empty buffer).
    void SetCryptKeyMaterial(const CQMBuffer* key);
    bool HasKeyMaterial() const { return keyMaterial.GetSize() != 0; }

    // The RC4 key schedule over the given key; false (state unchanged) for an empty key.
    bool Rc4KeySchedule(const uint8_t* key, uint32_t keyLength);
    // The key schedule over this object's key material. Every message and body starts its
    // keystream afresh, so the scheduled state is kept and copied after the first time.
    bool Rc4KeySchedule();
    // XORs the bytes with the keystream, carrying on from the previous call.
    void Rc4CryptBytes(uint8_t* bytes, uint32_t n);
    // Without cont, starts a new keystream from the key material first (false when there is
    // none, nothing changed); then crypts the first n bytes, or all when n is 0 or too large.
    bool CryptBufferInPlace(CQMBuffer& buffer, uint32_t n, bool cont);

private:
    void WipeKeyMaterial();

    uint32_t publicValue = 0;
    uint32_t privateValue = 0;
    uint32_t sharedValue = 0;
    CQMBuffer keyMaterial;
    RC4_KEY rc4 = {};
    RC4_KEY scheduled = {};  // the key material's state before any byte, once hasScheduled
    bool hasScheduled = false;
};

// base^exponent mod modulus by square and multiply (modulus below 2^16).
uint32_t KeyAgreementPower(uint32_t base, uint32_t exponent, uint32_t modulus);
