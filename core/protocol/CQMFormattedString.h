#pragma once
// A text with formatting: the plain text cut into consecutive segments, with a markup string
// after each segment. Rendering puts the markup in place and escapes the plain text for XML.
// The markup comes only from the wire; nothing here builds it.
//
// Full wire form: the markup list, u32 segment count, the u32 lengths, the text (string).
// Rendered form, written only: the rendered text as a string with every CR LF sent as LF.

#include <cstdint>
#include <vector>

#include "core/protocol/CLFAsciiCharStrList.h"
#include "core/text/CQMString.h"

class CQMReqBuffer;

class CQMFormattedString {
public:
    // The full form of an empty formatted string.
    static constexpr uint32_t kMinWireBytes = CLFAsciiCharStrList::kMinWireBytes + 8;

    CQMFormattedString() = default;
    virtual ~CQMFormattedString() = default;

    void Clear();
    void Write(CQMReqBuffer& buffer, bool renderedOnly) const;
    // Clears, then reads the full form.
    void Read(CQMReqBuffer& buffer);
    // Appends the rendered text to out; what out held before is left as it was. A segment
    // that runs past the end of the text is skipped (its markup still follows), and a markup
    // string outside the markup buffer is left out.
    void Render(CQMString& out) const;

    const CQMString& GetText() const { return text; }
    const std::vector<uint32_t>& GetSegmentLengths() const { return segmentLengths; }
    const CLFAsciiCharStrList& GetMarkup() const { return markup; }

private:
    CLFAsciiCharStrList markup;
    std::vector<uint32_t> segmentLengths;
    CQMString text;
};
