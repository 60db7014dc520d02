#pragma once
// Host names with non-ASCII characters are resolved in their ASCII form: each label that holds
// a non-ASCII character becomes "xn--" and its Punycode encoding (RFC 3492). Labels are
// neither lower-cased nor normalized.

#include <cstdint>

class CQMString;

enum PunycodeStatus : int {
    kPunycodeSuccess = 0,
    kPunycodeBigOutput = 2,
    kPunycodeOverflow = 3,
};

// Encodes count code points into at most *outputLength bytes (no terminator). On success
// *outputLength becomes the number of bytes written; on failure the bytes already written stay.
int PunycodeEncode(uint32_t count, const uint32_t* input, uint32_t* outputLength, char* output);

// The bias adaptation of RFC 3492 (base 36, tmin 1, tmax 26, skew 38, damp 700).
uint32_t PunycodeAdapt(uint32_t delta, uint32_t numPoints, bool firstTime);

// Fills out with the ASCII form of host and returns out's text (null when out is null).
const char* EncodeHostName(const CQMString& host, CQMString* out);
