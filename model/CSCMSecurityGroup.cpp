/*
 * Moves security groups, their details with overrides, and branch entries between objects and the
 * request buffer, and sorts and searches the group list. Each Read takes the fields in the order
 * of its Write, and the detail class runs the base part first, so a field added to one side must
 * be added to the other at the same place. Copies go through the wire form, so a field left out of
 * it is missing from copies too. Sorting enters at Compare, while CompareByColumn judges a single
 * column.
 */
#include "model/CSCMSecurityGroup.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMSecurityGroup::Write(CQMReqBuffer& buffer) const {
    CItemToTrack::Write(buffer);
    buffer.WriteReqString(name);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    WriteReqArray(buffer, firstArray);
    WriteReqArray(buffer, secondArray);
}

void CSCMSecurityGroup::Read(CQMReqBuffer& buffer) {
    CItemToTrack::Read(buffer);
    ReadReqString(buffer, name);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqArray(buffer, firstArray);
    ReadReqArray(buffer, secondArray);
}

CSCMSecurityGroup* CSCMSecurityGroup::CreateCopy() const {
    return CloneThroughBuffer(*this);
}

const char* CSCMSecurityGroup::GetName(CQMString& out) const {
    out = name;
    return out.GetText();
}

CSCMSecurityGroupList::CSCMSecurityGroupList()
    : CSCMItemToTrackList(CItemToTrack::FourCC('s', 'c', 's', 'g')) {
    // Column 0 has no case in CompareByColumn, so by column alone all groups rate equal until
    // another sort is set.
    SetSort(0, kAscending, kNoColumn, kAscending);
}

void CSCMSecurityGroupList::Append(std::unique_ptr<CSCMSecurityGroup> group) {
    // Ownership passes to the list. The pointer is stored as CItemToTrack* because Compare casts
    // the slots back to that type.
    if (group) AppendPointer(static_cast<CItemToTrack*>(group.release()));
}

int32_t CSCMSecurityGroupList::Compare(uintptr_t a, uintptr_t b) const {
    return CompareWithNameFallback(reinterpret_cast<const CItemToTrack*>(a),
                                   reinterpret_cast<const CItemToTrack*>(b));
}

int32_t CSCMSecurityGroupList::CompareByColumn(uint32_t column, const CItemToTrack* a,
                                               const CItemToTrack* b) const {
    const auto* x = static_cast<const CSCMSecurityGroup*>(a);
    const auto* y = static_cast<const CSCMSecurityGroup*>(b);
    if (!x || !y) return 0;
    switch (column) {
        case kColumnName:
            return x->name.Compare(y->name, true);
        case kColumnSecondText:
            return x->secondText.Compare(y->secondText, true);
        case kRecordIdColumn: {
            // Unsigned, so an id of -1 counts as 4294967295 and sorts after 5. Comparing instead
            // of subtracting avoids a difference that wraps round.
            const uint32_t p = uint32_t(x->GetId()), q = uint32_t(y->GetId());
            return p < q ? -1 : p > q ? 1 : 0;
        }
        default:
            return 0;
    }
}

CItemToTrack* CSCMSecurityGroupList::FindByName(const CQMString& name, bool) const {
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        CSCMSecurityGroup* group = GroupAt(i);
        if (group && group->name.Compare(name, true) == 0) return group;
    }
    return nullptr;
}

bool CSCMSecurityGroupList::Read(CQMReqBuffer& buffer) {
    return ReadNewItems<CSCMSecurityGroup>(buffer, *this, CSCMSecurityGroup::kMinWireBytes, true);
}

void CSCMSecurityGroupDetail::CSecurityOverride::Read(CQMReqBuffer& buffer) {
    ReadReqU8(buffer, firstFlag);
    // Write sends the flag as it stands, so a byte of 5 read here goes out again as 1.
    firstFlag = firstFlag ? 1 : 0;
    ReadReqU8(buffer, secondFlag);
    secondFlag = secondFlag ? 1 : 0;
    ReadReqU32(buffer, itemId);
    ReadReqString(buffer, itemName);
    ReadReqU32(buffer, rightsMask);
    // Clears everything above the 14 right bits: 0x1C001 becomes 0x0001.
    rightsMask &= kRightsBits;
}

void CSCMSecurityGroupDetail::CSecurityOverride::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU8(firstFlag);
    buffer.WriteReqU8(secondFlag);
    buffer.WriteReqU32(itemId);
    buffer.WriteReqString(itemName);
    buffer.WriteReqU32(rightsMask);
}

void CSCMSecurityGroupDetail::CSecurityOverrideList::Read(CQMReqBuffer& buffer) {
    ReadNewItems<CSecurityOverride>(buffer, *this, CSecurityOverride::kMinWireBytes, false);
}

void CSCMSecurityGroupDetail::CSecurityOverrideList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CSecurityOverride>(*this, buffer);
}

void CSCMSecurityGroupDetail::Write(CQMReqBuffer& buffer) const {
    CSCMSecurityGroup::Write(buffer);
    overrides.Write(buffer);
}

void CSCMSecurityGroupDetail::Read(CQMReqBuffer& buffer) {
    CSCMSecurityGroup::Read(buffer);
    // Overrides already held stay in the list, unlike the group's arrays; a caller that wants only
    // the new ones must empty it first.
    overrides.Read(buffer);
}

CSCMSecurityGroupDetail* CSCMSecurityGroupDetail::CreateCopy() const {
    // The class to copy follows from the type of *this, so this class needs its own version to
    // bring the overrides along.
    return CloneThroughBuffer(*this);
}

void WriteBranchesWithSpecificSecurity(CQMReqBuffer& buffer,
                                       const CSCMBranchesWithSpecificSecurity& list) {
    // Null slots are left out of the count just as the loop skips them: three slots with one null
    // give a count of 2 and two branches. Counting the null would send the reader past the last
    // branch.
    buffer.WriteReqU32(list.CountPresent());
    for (uint32_t i = 1; i <= list.GetCount(); ++i) {
        const CSCMBranchWithSpecificSecurity* branch = list.Entry(i);
        if (!branch) continue;
        buffer.WriteReqString(branch->branchName);
        buffer.WriteReqU32(branch->number);
    }
}

void ReadBranchesWithSpecificSecurity(CQMReqBuffer& buffer,
                                      CSCMBranchesWithSpecificSecurity& list) {
    const ListCount n = ReadListCount(buffer, CSCMBranchWithSpecificSecurity::kMinWireBytes);
    list.Reserve(n.count);
    for (uint32_t i = 0; i < n.count; ++i) {
        auto branch = std::make_unique<CSCMBranchWithSpecificSecurity>();
        ReadReqString(buffer, branch->branchName);
        ReadReqU32(buffer, branch->number);
        list.Append(std::move(branch));
    }
}
