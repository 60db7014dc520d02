#include "model/CSCMLabel.h"

#include "core/containers/FieldComparisons.h"
#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMLabel::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(comment);
    date.Write(buffer);
    buffer.WriteReqU32(value);
    buffer.WriteReqI32(id);
    buffer.WriteReqU8(flag);
}

void CSCMLabel::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, comment);
    date.Read(buffer);
    ReadReqU32(buffer, value);
    ReadReqI32(buffer, id);
    uint8_t b = 0;
    ReadReqU8(buffer, b);
    flag = b ? 1 : 0;
}

CSCMLabel* CSCMLabel::Clone() const {
    return CloneThroughBuffer(*this);
}

const char* CSCMLabel::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CSCMLabelList::CSCMLabelList() : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 'l', 'b')) {
    SetSort(kColumnName, kAscending, kNoColumn, kAscending);
}

int32_t CSCMLabelList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                       const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMLabel*>(a);
    const auto* y = static_cast<const CSCMLabel*>(b);
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnComment:
            return x->comment.Compare(y->comment, true);
        case kColumnDate:
            return CompareDateTimeFields(&x->date, &y->date, true);
        case kRecordIdColumn: {
            const uint32_t i = uint32_t(x->GetId()), j = uint32_t(y->GetId());
            return i < j ? -1 : i > j ? 1 : 0;
        }
        default:
            return 0;
    }
}

int32_t CSCMLabelList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

CSCMLabel* CSCMLabelList::FindByLabelName(const CSCMLabel& label) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMLabel* entry = LabelAt(i);
        if (entry && entry->name.Compare(label.name, true) == 0) return entry;
    }
    return nullptr;
}

bool CSCMLabelList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    const ListCount n = ReadListCount(buffer, CSCMLabel::kMinWireBytes);
    if (n.absent) return false;
    Reserve(n.count);
    // In name order a halving search finds the one label of that name, as the scan would: a
    // long answer is not read in quadratic time.
    const bool byName = primaryColumn == kColumnName && secondaryColumn == kNoColumn;
    for (uint32_t i = 0; i < n.count; ++i) {
        auto label = std::make_unique<CSCMLabel>();
        label->Read(buffer);
        const auto item = reinterpret_cast<uintptr_t>(static_cast<CItemToTrack*>(label.get()));
        if (byName ? FindSorted(item) != 0 : FindByLabelName(*label) != nullptr) continue;
        label.release();
        AddSorted(item);
    }
    return true;
}

bool CSCMLabelListList::Write(CQMReqBuffer& buffer, const CSCMLabelListList* lists) {
    return WriteListOfLists<CSCMLabelList>(buffer, lists);
}

bool CSCMLabelListList::Read(CQMReqBuffer& buffer) {
    DeleteAll();
    return ReadNewItems<CSCMLabelList>(buffer, *this, 4, true);
}
