#pragma once
// Values that the client and the stand-in server must share for the connect exchange: the
// constants of the 16-bit key agreement and the stamp that vouches for each product id.

#include <cstdint>

// The largest prime below 65,536, and a primitive root of it.
constexpr uint32_t kKeyAgreementModulus = 65521;
constexpr uint32_t kKeyAgreementGenerator = 17;
// The private exponent is drawn uniformly from this range.
constexpr uint32_t kKeyAgreementPrivateMin = 2;
constexpr uint32_t kKeyAgreementPrivateMax = 65519;

// The stamp of each product id 1..50 (index 0 is id 1). Ids that share a product family share a
// stamp; ids that no client uses have none.
inline constexpr uint16_t kConnectStamps[50] = {
    0x3A71, 0x3A71, 0x5C0E, 0x0000, 0x91D4, 0x91D4, 0x2B68, 0x0000, 0x7E35, 0x44A9,  //  1-10
    0x44A9, 0x0000, 0xC61F, 0xD28B, 0x1F57, 0x1F57, 0x0000, 0x83E2, 0x6A0C, 0x6A0C,  // 11-20
    0xB4F9, 0x0000, 0x2D36, 0x58C1, 0x58C1, 0x0000, 0xE70A, 0x0F9D, 0x0F9D, 0x3C44,  // 21-30
    0x0000, 0xA15B, 0x7743, 0x7743, 0xC9E8, 0x4E27, 0x0000, 0x9B72, 0x9B72, 0x1A05,  // 31-40
    0x0000, 0x66DC, 0xF3B0, 0xF3B0, 0x0000, 0x2947, 0x8C1E, 0x8C1E, 0x0000, 0x5DA3,  // 41-50
};

// The stamp that a connect request with this product id carries; 0 outside 1..50.
constexpr uint16_t ConnectStampForProduct(uint16_t productId) {
    return productId >= 1 && productId <= 50 ? kConnectStamps[productId - 1] : 0;
}
