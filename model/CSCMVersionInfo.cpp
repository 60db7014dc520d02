/*
 * Carries file versions over the wire and formats them for the property listing. Read mirrors
 * Write field by field, and the list functions wrap these in a count that can also say there is no
 * list. The listing text is built from the fields alone, with the flag bits choosing its optional
 * parts.
 */
#include "model/CSCMVersionInfo.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMVersionInfo::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(version);
    buffer.WriteReqString(firstText);
    buffer.WriteReqU32(valueA);
    date.Write(buffer);
    buffer.WriteReqU16(flags);
    buffer.WriteReqString(secondText);
    buffer.WriteReqU32(valueB);
    buffer.WriteReqU32(inheritedFrom);
    buffer.WriteReqU32(valueC);
    buffer.WriteReqU32(valueD);
    buffer.WriteReqU32(valueE);
}

void CSCMVersionInfo::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, version);
    ReadReqString(buffer, firstText);
    ReadReqU32(buffer, valueA);
    date.Read(buffer);
    ReadReqU16(buffer, flags);
    ReadReqString(buffer, secondText);
    ReadReqU32(buffer, valueB);
    ReadReqU32(buffer, inheritedFrom);
    ReadReqU32(buffer, valueC);
    ReadReqU32(buffer, valueD);
    ReadReqU32(buffer, valueE);
}

CQMString CSCMVersionInfo::GetVersionText() const {
    CQMString text;
    text.SetUnsigned(version);
    return text;
}

void CSCMVersionInfo::AppendListingLine(CQMString& out) const {
    // The order is the priority, as the search stops at the first set bit: flags 0x2 and 0x10
    // together give " - Promoted W/O Merge)". Each text brings its own parenthesis because it
    // replaces the plain ")" instead of following it.
    static const struct {
        uint16_t bit;
        const char* closing;
    } kClosings[] = {
        {kVersionPromotedWithoutMerge, " - Promoted W/O Merge)"},
        {kVersionPromotedWithMerge, " - Promoted With Merge)"},
        {kVersionRebasedWithoutMerge, " - Rebased W/O Merge)"},
        {kVersionRebasedWithMerge, " - Rebased With Merge)"},
    };
    // Version 7 with texts "a" and "b", inherited from 3 and with flags 0x5, gives "7  (a -
    // Inherited from 3)(b - Promoted With Merge)".
    out.AppendUnsigned(version);
    out += "  (";
    out += firstText;
    if (flags & kVersionInherited) {
        out += " - Inherited from ";
        out.AppendUnsigned(inheritedFrom);
    }
    out += ")(";
    out += secondText;
    const char* closing = ")";
    for (const auto& c : kClosings) {
        if (flags & c.bit) {
            closing = c.closing;
            break;
        }
    }
    out += closing;
    out += '\n';
}

bool WriteVersionInfoList(CQMReqBuffer& buffer, const CSCMVersionInfoList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return WriteObjectList<CSCMVersionInfo>(*list, buffer);
}

bool ReadVersionInfoList(CQMReqBuffer& buffer, CSCMVersionInfoList& list) {
    // Done before the count is read, so old versions go even when the answer holds no list.
    list.DeleteAll();
    return ReadNewItems<CSCMVersionInfo>(buffer, list, CSCMVersionInfo::kMinWireBytes, true);
}
