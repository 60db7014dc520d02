#pragma once
// Character data of the Basic Multilingual Plane (Unicode 3.2.0), behind case-insensitive
// comparison, lower-casing and the white-space rule. The tables are generated
// (tools/gen-char-tables.mjs writes UnicodeTablesData.cpp).

#include <cstdint>

// General category numbers as the table holds them (14 does not occur).
enum CharCategory : uint8_t {
    kCatCn = 0,
    kCatMn = 1,
    kCatMc = 2,
    kCatMe = 3,
    kCatNd = 4,
    kCatNl = 5,
    kCatNo = 6,
    kCatZs = 7,
    kCatZl = 8,
    kCatZp = 9,
    kCatCc = 10,
    kCatCf = 11,
    kCatCs = 12,
    kCatCo = 13,
    kCatLu = 15,
    kCatLl = 16,
    kCatLt = 17,
    kCatLm = 18,
    kCatLo = 19,
    kCatPc = 20,
    kCatPd = 21,
    kCatPs = 22,
    kCatPe = 23,
    kCatPi = 24,
    kCatPf = 25,
    kCatPo = 26,
    kCatSm = 27,
    kCatSc = 28,
    kCatSk = 29,
    kCatSo = 30,
};

// General category of every unit: a page number per high byte, then pages of 256.
struct CharTypeTable {
    static const uint8_t pageIndex[256];
    static const uint8_t pages[][256];
    static CharCategory Get(uint16_t unit) {
        return static_cast<CharCategory>(pages[pageIndex[unit >> 8]][unit & 0xFF]);
    }
};

// For an Lu letter its simple lowercase, for an Ll letter its simple uppercase, else 0.
// Page 0 is all zeros, so page number 0 means "no page".
struct OtherCaseTable {
    static const uint16_t pageIndex[256];
    static const uint16_t pages[][256];
    static uint16_t Get(uint16_t unit) { return pages[pageIndex[unit >> 8]][unit & 0xFF]; }
};

// An Lu unit with a mapping becomes its lowercase; every other unit stays.
inline uint16_t ToLowerChar(uint16_t unit) {
    if (CharTypeTable::Get(unit) != kCatLu) return unit;
    uint16_t other = OtherCaseTable::Get(unit);
    return other != 0 ? other : unit;
}

// An Ll unit with a mapping becomes its uppercase (the sorted lists compare this way).
inline uint16_t ToUpperChar(uint16_t unit) {
    if (CharTypeTable::Get(unit) != kCatLl) return unit;
    uint16_t other = OtherCaseTable::Get(unit);
    return other != 0 ? other : unit;
}

// U+0009-U+000D and the separators Zs, Zl, Zp.
inline bool IsWhiteSpaceChar(uint16_t unit) {
    if (unit >= 0x09 && unit <= 0x0D) return true;
    CharCategory c = CharTypeTable::Get(unit);
    return c == kCatZs || c == kCatZl || c == kCatZp;
}
