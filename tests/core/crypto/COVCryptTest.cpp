/*
 * Checks RC4 crypting and the key agreement of COVCrypt, along with the connect stamp lookup.
 * Keystream() exposes the raw RC4 stream by crypting zero bytes, and the buffer tests compare
 * crypted data with it. State inside a COVCrypt matters throughout: key material must be set
 * before crypting, and a keystream position carries over from one call to the next unless a
 * restart is asked for. The agreement tests let two objects swap public values and then read each
 * other's data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/crypto/COVCrypt.h"
#include "core/crypto/KeyAgreementConstants.h"

namespace {

// RC4 XORs its stream onto the data, so crypting n zero bytes leaves the stream itself. Each call
// uses a new COVCrypt, which makes the result start at stream offset 0.
std::vector<uint8_t> Keystream(const std::vector<uint8_t>& key, size_t n) {
    COVCrypt crypt;
    std::vector<uint8_t> bytes(n, 0);
    EXPECT_TRUE(crypt.Rc4KeySchedule(key.data(), static_cast<uint32_t>(key.size())));
    crypt.Rc4CryptBytes(bytes.data(), static_cast<uint32_t>(n));
    return bytes;
}

// RFC 6229, 40-bit key 01 02 03 04 05: keystream at several offsets.
TEST(COVCrypt, Rc4MatchesRfc6229) {
    const struct {
        size_t offset;
        uint8_t bytes[16];
    } rows[] = {
        {0x000,
         {0xb2, 0x39, 0x63, 0x05, 0xf0, 0x3d, 0xc0, 0x27, 0xcc, 0xc3, 0x52, 0x4a, 0x0a, 0x11, 0x18,
          0xa8}},
        {0x010,
         {0x69, 0x82, 0x94, 0x4f, 0x18, 0xfc, 0x82, 0xd5, 0x89, 0xc4, 0x03, 0xa4, 0x7a, 0x0d, 0x09,
          0x19}},
        {0x0f0,
         {0x28, 0xcb, 0x11, 0x32, 0xc9, 0x6c, 0xe2, 0x86, 0x42, 0x1d, 0xca, 0xad, 0xb8, 0xb6, 0x9e,
          0xae}},
        {0x100,
         {0x1c, 0xfc, 0xf6, 0x2b, 0x03, 0xed, 0xdb, 0x64, 0x1d, 0x77, 0xdf, 0xcf, 0x7f, 0x8d, 0x8c,
          0x93}},
        {0x1000,
         {0xff, 0x25, 0xb5, 0x89, 0x95, 0x99, 0x67, 0x07, 0xe5, 0x1f, 0xbd, 0xf0, 0x8b, 0x34, 0xd8,
          0x75}},
    };
    // The last row starts at 0x1000 and is 16 bytes long, so 0x1010 bytes are just enough for the
    // memcmp calls below.
    const std::vector<uint8_t> stream = Keystream({1, 2, 3, 4, 5}, 0x1010);
    for (const auto& row : rows) {
        EXPECT_EQ(0, std::memcmp(stream.data() + row.offset, row.bytes, 16)) << row.offset;
    }
}

TEST(COVCrypt, KeystreamCarriesOverBetweenCalls) {
    const std::vector<uint8_t> whole = Keystream({1, 2, 3, 4, 5}, 40);
    COVCrypt crypt;
    const uint8_t key[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(crypt.Rc4KeySchedule(key, 5));
    uint8_t parts[40] = {};
    // Seven and 33 bytes make up the 40 of the single call. If the second call restarted the
    // stream, parts would differ from whole from byte 7 on.
    crypt.Rc4CryptBytes(parts, 7);
    crypt.Rc4CryptBytes(parts + 7, 33);
    EXPECT_EQ(0, std::memcmp(parts, whole.data(), 40));
    // A key of length zero is refused.
    EXPECT_FALSE(crypt.Rc4KeySchedule(key, 0));
}

TEST(COVCrypt, CryptBufferInPlaceRestartsOrContinuesTheKeystream) {
    COVCrypt crypt;
    CQMBuffer key;
    key.SetSize(5);
    std::memcpy(key.Data(), "\x01\x02\x03\x04\x05", 5);
    CQMBuffer data;
    EXPECT_FALSE(crypt.CryptBufferInPlace(data, 0, false));  // no key material yet
    crypt.SetCryptKeyMaterial(&key);
    ASSERT_TRUE(crypt.HasKeyMaterial());

    data.SetSize(32);
    data.ZeroFill();
    ASSERT_TRUE(crypt.CryptBufferInPlace(data, 0, false));  // n = 0: the whole buffer
    const std::vector<uint8_t> stream = Keystream({1, 2, 3, 4, 5}, 32);
    EXPECT_EQ(0, std::memcmp(data.Data(), stream.data(), 32));
    // A count beyond the buffer is cut to its size: 99 here means the 32 bytes there are. The last
    // argument false restarts the stream, and a second XOR with the same bytes gives back the
    // zeros.
    ASSERT_TRUE(crypt.CryptBufferInPlace(data, 99, false));  // a fresh keystream undoes it
    EXPECT_EQ(std::vector<uint8_t>(data.Data(), data.Data() + 32), std::vector<uint8_t>(32, 0));

    // A body in two pieces: the second continues the keystream of the first.
    ASSERT_TRUE(crypt.CryptBufferInPlace(data, 10, false));
    CQMBuffer rest;
    rest.SetSize(22);
    rest.ZeroFill();
    // With true the stream goes on at offset 10, where the call before stopped, so rest receives
    // stream bytes 10 to 31.
    ASSERT_TRUE(crypt.CryptBufferInPlace(rest, 0, true));
    EXPECT_EQ(0, std::memcmp(data.Data(), stream.data(), 10));
    // A count of 10 leaves the other 22 bytes of data as they were, still zero from the round trip
    // above.
    EXPECT_EQ(0, std::memcmp(data.Data() + 10, std::vector<uint8_t>(22, 0).data(), 22));
    EXPECT_EQ(0, std::memcmp(rest.Data(), stream.data() + 10, 22));

    // New key material starts keystreams of its own, never the old key's.
    key.SetSize(3);
    std::memcpy(key.Data(), "\x09\x08\x07", 3);
    crypt.SetCryptKeyMaterial(&key);
    // The first 10 bytes still hold the old stream; they must be zero again for the result to
    // equal the bare keystream of the new key.
    data.ZeroFill();
    ASSERT_TRUE(crypt.CryptBufferInPlace(data, 0, false));
    EXPECT_EQ(0, std::memcmp(data.Data(), Keystream({9, 8, 7}, 32).data(), 32));

    // A null buffer takes the key material away, and crypting fails again as it did before the
    // first key.
    crypt.SetCryptKeyMaterial(nullptr);
    EXPECT_FALSE(crypt.HasKeyMaterial());
    EXPECT_FALSE(crypt.CryptBufferInPlace(data, 0, false));
}

TEST(COVCrypt, PowerMatchesKnownValues) {
    EXPECT_EQ(KeyAgreementPower(17, 1, kKeyAgreementModulus), 17u);
    EXPECT_EQ(KeyAgreementPower(17, 2, kKeyAgreementModulus), 289u);
    // 17^4 = 83521 is the first of these powers to exceed the modulus, and reduces to 83521 -
    // 65521 = 18000.
    EXPECT_EQ(KeyAgreementPower(17, 4, kKeyAgreementModulus), 83521u % 65521u);
    // Fermat: g^(p-1) = 1; 17 is a primitive root, so g^((p-1)/q) != 1 for each prime q of
    // p - 1 = 2^4 * 3^2 * 5 * 7 * 13.
    EXPECT_EQ(KeyAgreementPower(17, 65520, kKeyAgreementModulus), 1u);
    for (uint32_t q : {2u, 3u, 5u, 7u, 13u}) {
        // The exponents are 32760, 21840, 13104, 9360 and 5040. A result of 1 for one of them
        // would mean that 17 generates just a part of the group.
        EXPECT_NE(KeyAgreementPower(17, 65520 / q, kKeyAgreementModulus), 1u) << q;
    }
}

TEST(COVCrypt, BothSidesAgreeOnTheKey) {
    COVCrypt client;
    COVCrypt server;
    const uint32_t a = client.MakeKeyExchangeValue();
    const uint32_t b = server.MakeKeyExchangeValue();
    EXPECT_EQ(client.MakeKeyExchangeValue(), a);  // fixed for the life of the object
    EXPECT_GE(a, 1u);
    EXPECT_LT(a, kKeyAgreementModulus);
    // Each side combines its own private value with the other's public one, so both public values
    // must be made before either call.
    ASSERT_TRUE(client.ComputeSharedKey(b));
    ASSERT_TRUE(server.ComputeSharedKey(a));

    CQMBuffer message;
    message.SetSize(64);
    for (uint32_t k = 0; k < 64; ++k) message.Data()[k] = static_cast<uint8_t>(k * 7);
    ASSERT_TRUE(client.CryptBufferInPlace(message, 0, false));
    ASSERT_TRUE(server.CryptBufferInPlace(message, 0, false));
    // The client's crypting is undone by the server's only if both hold the same key. The pattern
    // wraps at a byte: k = 37 gives 259, stored as 3.
    for (uint32_t k = 0; k < 64; ++k) ASSERT_EQ(message.Data()[k], static_cast<uint8_t>(k * 7));
}

TEST(COVCrypt, PeerValuesOutOfRangeChangeNothing) {
    COVCrypt crypt;
    EXPECT_FALSE(crypt.ComputeSharedKey(5));  // no private value yet
    crypt.MakeKeyExchangeValue();
    CQMBuffer key;
    key.SetSize(3);
    std::memcpy(key.Data(), "abc", 3);
    crypt.SetCryptKeyMaterial(&key);
    // Accepted peer values lie between 1 and the modulus less one; these are the two nearest
    // values outside and the largest 32-bit number.
    for (uint32_t bad : {0u, kKeyAgreementModulus, 0xFFFFFFFFu}) {
        EXPECT_FALSE(crypt.ComputeSharedKey(bad)) << bad;
    }
    // The material is still "abc": a message crypted with it matches RC4 under that key.
    CQMBuffer data;
    data.SetSize(4);
    data.ZeroFill();
    ASSERT_TRUE(crypt.CryptBufferInPlace(data, 0, false));
    const std::vector<uint8_t> stream = Keystream({'a', 'b', 'c'}, 4);
    EXPECT_EQ(0, std::memcmp(data.Data(), stream.data(), 4));
}

TEST(ConnectStamp, TableCoversProductIdsOneToFifty) {
    // Zero is the answer for a product id outside the table, tested on both sides of the range 1
    // to 50.
    EXPECT_EQ(ConnectStampForProduct(0), 0);
    EXPECT_EQ(ConnectStampForProduct(51), 0);
    EXPECT_NE(ConnectStampForProduct(36), 0);
    EXPECT_NE(ConnectStampForProduct(14), 0);
    EXPECT_EQ(ConnectStampForProduct(1), ConnectStampForProduct(2));  // a shared stamp
}

}  // namespace
