#pragma once
// The password scrambler of request bodies: keyless and randomised, so that a password does
// not show on the wire at a glance. It is not protection (that is the session cipher's job):
// anyone holding these constants reads the password back. Client and stand-in server share
// this header; both ends must use the same constants.
//
// Scrambling: pad the password with blanks to kMinimumLength; walk it from its last byte to
// its first, shifting each byte of the printable range by a position-dependent amount plus
// the key's shift (wrapping within the range), and put a filler byte after every third result
// byte; spread each group of four bytes over eight letters of kLetters (four bits each, one
// bit from every byte, bit kBitOrder[i] for the i-th letter); end with the key letter.
//
// A password, a scrambled text and the scrambler's intermediate bytes are secrets: never log,
// print or keep them; the intermediate bytes are wiped here.

#include <cstdint>

#include "core/text/CQMString.h"

namespace scrambler {

inline constexpr uint32_t kMinimumLength = 16;

// Ten key letters and the shift each stands for.
inline constexpr char kKeyLetters[] = "GNSUYCEAIO";
inline constexpr uint8_t kKeyShifts[10] = {3, 17, 29, 41, 53, 7, 61, 73, 11, 37};
inline constexpr uint32_t kKeyCount = 10;

// Position-dependent shift: (position % kPositionModulus), added at even positions and
// subtracted at odd ones.
inline constexpr uint32_t kPositionModulus = 13;

// Bytes kRangeFirst .. kRangeFirst + kRangeSize - 1 are shifted; all others pass unchanged.
inline constexpr uint8_t kRangeFirst = 0x20;
inline constexpr uint32_t kRangeSize = 95;

// The first filler byte; each later one is NextFiller (previous filler, last result byte).
inline constexpr uint8_t kFirstFiller = 0x5A;
constexpr uint8_t NextFiller(uint8_t previous, uint8_t last) {
    uint8_t next = static_cast<uint8_t>((previous * 31u) ^ last);
    return next ? next : 0x01;  // never zero: zero bytes only complete the last group
}

// The output alphabet, letter i standing for the four bits i.
inline constexpr char kLetters[] = "KXQJVBMZWHDFTRLP";
// Which bit of every byte the i-th letter of a group carries.
inline constexpr uint8_t kBitOrder[8] = {5, 2, 7, 0, 3, 6, 1, 4};

}  // namespace scrambler

// out = the password scrambled with a key drawn at random; a null password is the empty one.
void ScramblePassword(const char* password, CQMString& out);
// The same with the key given (0 to 9; others are taken modulo 10), for tests and for
// the stand-in server.
void ScramblePasswordWithKey(const char* password, uint32_t key, CQMString& out);
// out = the password back, trailing white space trimmed; the empty text for a null text, one of
// at most one character, and a text that is not the scrambler's (wrong length, a letter
// outside the alphabet, an unknown key letter).
void UnscramblePassword(const char* text, CQMString& out);
