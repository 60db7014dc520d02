#include "model/CSCMProxyServerItem.h"

#include <cmath>
#include <limits>

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

namespace {

// The double a value held in single precision is read from: the nearest float, and beyond
// the float range the infinity of that sign (a plain conversion would be undefined there).
float NarrowToFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > kLargest) return std::numeric_limits<float>::infinity();
    if (value < -kLargest) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float ReadFloatFromDouble(CQMReqBuffer& buffer) {
    double wide = 0;
    ReadReqDouble(buffer, wide);
    return NarrowToFloat(wide);
}

}  // namespace

void CSCMProxyServerSettings::Read(CQMReqBuffer& buffer) {
    ReadSettings(buffer);
}

void CSCMProxyServerSettings::Write(CQMReqBuffer& buffer) const {
    WriteSettings(buffer);
}

void CSCMProxyServerSettings::WriteSettings(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(name);
    buffer.WriteReqU16(port);
    buffer.WriteReqDouble(double(valueA));
    buffer.WriteReqDouble(valueB);
    buffer.WriteReqDouble(double(valueC));
    buffer.WriteReqU8(flagA);
    buffer.WriteReqU16(number);
    date.Write(buffer);
    buffer.WriteReqU8(flagB);
    buffer.WriteReqU8(flagC);
    buffer.WriteReqU8(flagD);
}

void CSCMProxyServerSettings::ReadSettings(CQMReqBuffer& buffer) {
    ReadReqString(buffer, name);
    ReadReqU16(buffer, port);
    valueA = ReadFloatFromDouble(buffer);
    ReadReqDouble(buffer, valueB);
    valueC = ReadFloatFromDouble(buffer);
    ReadReqU8(buffer, flagA);
    ReadReqU16(buffer, number);
    date.Read(buffer);
    ReadReqU8(buffer, flagB);
    ReadReqU8(buffer, flagC);
    ReadReqU8(buffer, flagD);
}

CSCMProxyServerItem::CSCMProxyServerItem() {
    thirdDate.SetNowUtc();
}

void CSCMProxyServerItem::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    WriteSettings(buffer);
    buffer.WriteReqString(textA);
    buffer.WriteReqString(textB);
    buffer.WriteReqU16(itemNumber);
    firstDate.Write(buffer);
    buffer.WriteReqU32(count);
    buffer.WriteReqDouble(valueD);
    buffer.WriteReqDouble(valueE);
    CQMStringList::Write(buffer, &texts);
    secondDate.Write(buffer);
    thirdDate.Write(buffer);
}

void CSCMProxyServerItem::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadSettings(buffer);
    ReadReqString(buffer, textA);
    ReadReqString(buffer, textB);
    ReadReqU16(buffer, itemNumber);
    firstDate.Read(buffer);
    ReadReqU32(buffer, count);
    ReadReqDouble(buffer, valueD);
    ReadReqDouble(buffer, valueE);
    // The string list's reader appends: an item read again must not double its texts.
    texts.DeleteAll();
    CQMStringList::Read(buffer, texts);
    secondDate.Read(buffer);
    thirdDate.Read(buffer);
}

CSCMProxyServerItem* CSCMProxyServerItem::Clone() const {
    return CloneThroughBuffer(*this);
}

const char* CSCMProxyServerItem::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CSCMProxyServerItemList::CSCMProxyServerItemList() : CSCMItemToTrackList(kListTypeTag) {
    SetSort(kRecordIdColumn, kAscending, kNoColumn, kAscending);
}

void CSCMProxyServerItemList::Append(std::unique_ptr<CSCMProxyServerItem> item) {
    if (item) AppendPointer(static_cast<CItemToTrack*>(item.release()));
}

int32_t CSCMProxyServerItemList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

int32_t CSCMProxyServerItemList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                                 const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMProxyServerItem*>(a);
    const auto* y = static_cast<const CSCMProxyServerItem*>(b);
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kRecordIdColumn: {
            const uint32_t p = uint32_t(x->GetId()), q = uint32_t(y->GetId());
            return p < q ? -1 : p > q ? 1 : 0;
        }
        default:
            return 0;
    }
}

bool CSCMProxyServerItemList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMProxyServerItem>(buffer, *this, CSCMProxyServerItem::kMinWireBytes,
                                             true);
}
