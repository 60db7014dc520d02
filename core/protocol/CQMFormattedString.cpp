#include "core/protocol/CQMFormattedString.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/XmlEscape.h"

namespace {

// Appends n bytes of the text escaped for XML; only the appended part is escaped.
void AppendEscaped(CQMString& out, const char* bytes, uint32_t n) {
    const auto start = int32_t(out.GetLength());
    out.AppendUtf8Bytes(bytes, int32_t(n));
    EscapeXmlRange(out, start, int32_t(out.GetLength()));
}

}  // namespace

void CQMFormattedString::Clear() {
    std::vector<uint32_t>().swap(segmentLengths);
    text.Clear();
    markup.Clear();
}

void CQMFormattedString::Write(CQMReqBuffer& buffer, bool renderedOnly) const {
    if (renderedOnly) {
        CQMString rendered;
        Render(rendered);
        buffer.WriteReqStringNormalized(rendered, true);
        return;
    }
    markup.Write(buffer);
    buffer.WriteReqU32(uint32_t(segmentLengths.size()));
    for (const uint32_t length : segmentLengths) buffer.WriteReqU32(length);
    buffer.WriteReqString(text);
}

void CQMFormattedString::Read(CQMReqBuffer& buffer) {
    Clear();
    markup.Read(buffer);
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    segmentLengths.resize(BoundWireCount(buffer, count, sizeof(uint32_t)));
    for (uint32_t& length : segmentLengths) ReadReqU32(buffer, length);
    ReadReqString(buffer, text);
}

void CQMFormattedString::Render(CQMString& out) const {
    const char* plain = text.GetText();
    const uint32_t textLength = text.GetLength();
    const uint64_t room =
        uint64_t(out.GetLength()) + markup.GetUsedSize() + textLength +
        uint64_t(XmlEscapeGrowth(plain, int32_t(textLength), int32_t(textLength))) + 1;
    if (room < UINT32_MAX) out.EnsureSize(uint32_t(room));
    uint32_t p = 0;
    for (uint32_t i = 0; i < segmentLengths.size(); ++i) {
        const uint32_t length = segmentLengths[i];
        if (uint64_t(p) + length <= textLength) {
            AppendEscaped(out, plain + p, length);
            p += length;
        }
        const char* tag = nullptr;
        uint32_t tagLength = 0;
        if (markup.GetString(i, &tag, &tagLength)) out.AppendUtf8Bytes(tag, int32_t(tagLength));
    }
    AppendEscaped(out, plain + p, textLength - p);
}
