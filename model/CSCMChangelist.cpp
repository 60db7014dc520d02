/*
 * Carries pending changelists through the request buffer and orders them for display. A changelist
 * writes its base record first and then its own texts, date and three nested lists, each of which
 * handles its own wire form; cloning uses the same Write and Read. The list builds changelists
 * while reading and passes them to Append. Its sort goes through Compare, which decides ties and
 * direction and leaves the single column to CompareByColumn.
 */
#include "model/CSCMChangelist.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMChangelist::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(branch);
    buffer.WriteReqString(user);
    buffer.WriteReqString(computer);
    buffer.WriteReqU8(flag);
    created.Write(buffer);
    events.Write(buffer);
    WriteFixDefectActionList(buffer, &fixDefectActions);
    attachActions.Write(buffer);
    buffer.WriteReqU32(lastValue);
}

void CSCMChangelist::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, branch);
    ReadReqString(buffer, user);
    ReadReqString(buffer, computer);
    ReadReqU8(buffer, flag);
    created.Read(buffer);
    // The event list's Read appends to what is there, so without clearing first, a second Read
    // into the same changelist would keep the old events in front of the new ones.
    events.DeleteAll();
    fixDefectActions.DeleteAll();
    attachActions.DeleteAll();
    events.Read(buffer);                                // an absent list reads as empty
    ReadFixDefectActionList(buffer, fixDefectActions);  // an absent list reads as empty
    attachActions.Read(buffer);
    ReadReqU32(buffer, lastValue);
}

CSCMChangelist* CSCMChangelist::Clone() const {
    return CloneThroughBuffer(*this);
}

const char* CSCMChangelist::GetName(CQMString& out) const {
    out = "--Not Set--";
    return out.GetText();
}

CSCMChangelistList::CSCMChangelistList()
    : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 'c', 'l')) {
    // Column 0 is neither the name nor the created column. Wherever it finds two changelists
    // equal, Compare goes on to the name, because no secondary column is set here.
    primaryDirection = 0;
    primaryColumn = 0;
    secondaryDirection = kAscending;
    secondaryColumn = kNoColumn;
}

void CSCMChangelistList::Append(std::unique_ptr<CSCMChangelist> changelist) {
    // Compare turns the stored values back into CItemToTrack pointers, so the base class address
    // is the one to store. A null changelist is dropped without a trace.
    if (changelist) AppendPointer(static_cast<CItemToTrack*>(changelist.release()));
}

int32_t CSCMChangelistList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                            const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMChangelist*>(a);
    const auto* y = static_cast<const CSCMChangelist*>(b);
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnCreated:
            return COVBaseDateTime::Compare(x->created, y->created, true);
        case kRecordIdColumn: {
            // Ids are compared as unsigned numbers and not subtracted: 1 minus 0xFFFFFFFF would
            // wrap to 2 and place the smaller id last.
            const uint32_t p = uint32_t(x->GetId()), q = uint32_t(y->GetId());
            return p < q ? -1 : p > q ? 1 : 0;
        }
        default:
            return 0;
    }
}

int32_t CSCMChangelistList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const CItemToTrack*>(a);
    const auto* y = reinterpret_cast<const CItemToTrack*>(b);
    if (!x || !y) return 0;
    int32_t c = CompareByColumn(primaryColumn, x, y);
    if (c == 0) {
        if (secondaryColumn != kNoColumn) {
            c = CompareByColumn(secondaryColumn, x, y);
        } else if (primaryColumn != kColumnName) {
            c = CompareByColumn(kColumnName, x, y);
        }
    }
    // The turn comes after the tie-break and so covers it too: with equal dates, names "a" and "b"
    // give a negative c, which descending order makes positive, putting "b" first.
    return primaryDirection == kDescending ? -c : c;
}

bool CSCMChangelistList::Read(CQMReqBuffer& buffer) {
    // Clearing comes before the count is read, so an absent list leaves this one empty as well.
    DeleteAll();
    const ListCount n = ReadListCount(buffer, CSCMChangelist::kMinWireBytes);
    if (n.absent) return false;
    Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto changelist = std::make_unique<CSCMChangelist>();
        changelist->Read(buffer);
        Append(std::move(changelist));
    }
    return true;
}
