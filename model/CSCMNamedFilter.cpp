#include "model/CSCMNamedFilter.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMNamedFilter::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqU32(ownerId);
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(recursive);
    rules.Write(buffer);
}

void CSCMNamedFilter::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqU32(buffer, ownerId);
    ReadReqU8(buffer, firstFlag);
    ReadReqU8(buffer, recursive);
    // The count -1 is a filter without rules; only a rule that could not be rebuilt leaves
    // the rest of the body unread.
    const uint32_t before = buffer.GetCursor();
    uint32_t count = 0;
    ReadReqU32(buffer, count);
    buffer.SetCursor(before);
    rulesReadWhole = rules.Read(buffer) || count == kAbsentListCount;
}

CSCMNamedFilter* CSCMNamedFilter::Clone() const {
    return CloneThroughBuffer(*this);
}

const char* CSCMNamedFilter::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CSCMNamedFilterList::CSCMNamedFilterList()
    : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 'n', 'f')) {
    SetSort(kColumnName, kAscending, kNoColumn, kAscending);
}

namespace {

int32_t Order(uint32_t a, uint32_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

int32_t CSCMNamedFilterList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                             const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMNamedFilter*>(a);
    const auto* y = static_cast<const CSCMNamedFilter*>(b);
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnOwner:
            return Order(x->ownerId, y->ownerId);
        case kColumnFirstFlag:
            return Order(x->firstFlag != 0, y->firstFlag != 0);
        case kRecordIdColumn:
            return Order(uint32_t(x->GetId()), uint32_t(y->GetId()));
        default:
            return 0;
    }
}

int32_t CSCMNamedFilterList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

void CSCMNamedFilterList::Append(std::unique_ptr<CSCMNamedFilter> filter) {
    if (filter) AppendPointer(static_cast<CItemToTrack*>(filter.release()));
}

bool CSCMNamedFilterList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, CSCMNamedFilter::kMinWireBytes);
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto filter = std::make_unique<CSCMNamedFilter>();
        filter->Read(buffer);
        const bool whole = filter->RulesReadWhole();
        Append(std::move(filter));
        if (!whole) return false;
    }
    return true;
}
