/*
 * Writes a string whole or, when it exceeds a usable limit, as a length, a prefix and a fixed
 * tail.
 */
#include "core/text/WriteReqStringTruncated.h"

#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"

void WriteReqStringTruncated(CQMReqBuffer& buffer, const CQMString& s, int32_t maxChars) {
    if (maxChars <= 2 || s.IsEmpty() || s.GetCharCount() <= static_cast<uint32_t>(maxChars)) {
        buffer.WriteReqString(s);
        return;
    }
    // Two characters in six bytes, hence maxChars - 2 and kept + 6.
    static const char kEllipsis[] = "\xE2\x80\xA6\xE2\x80\x8F";
    const uint32_t kept = Utf8BytesForChars(s.GetText(), maxChars - 2);
    buffer.WriteReqU32(kept + 6);
    buffer.WriteReqBytes(s.GetText(), kept);
    buffer.WriteReqBytes(kEllipsis, 6);
}
