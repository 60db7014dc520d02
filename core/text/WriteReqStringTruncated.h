#pragma once
// Writing a string to the wire cut to a number of characters, with an ellipsis.

#include <cstdint>

class CQMReqBuffer;
class CQMString;

// At most maxChars characters (max <= 2, an empty text or one that fits is written whole by
// the string rule): otherwise the first maxChars - 2 characters and the bytes E2 80 A6 E2 80 8F
// (horizontal ellipsis, right-to-left mark), as a u32 length and UTF-8 whatever the header's
// UTF-8 flag says.
void WriteReqStringTruncated(CQMReqBuffer& buffer, const CQMString& s, int32_t maxChars);
