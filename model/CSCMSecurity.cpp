/*
 * Reads, writes and reduces sets of 32-bit right codes, alone or together with the rights of
 * security groups. The codes sit in one protected array that GetRights copies out and SetRights
 * replaces whole, so the table operations edit a vector copy and store it back. The newer form
 * runs the base operation first and then handles its group list, which keeps the wire order of
 * codes, then groups.
 */
#include "model/CSCMSecurity.h"

#include <algorithm>
#include <iterator>

#include "core/containers/ListWireForms.h"
#include "core/protocol/CQMReqBuffer.h"

void CSCMSecurity::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, rights);
}

void CSCMSecurity::Write(CQMReqBuffer& buffer) const {
    WriteReqArray(buffer, rights);
}

std::vector<SecurityRightCode> CSCMSecurity::GetRights() const {
    std::vector<SecurityRightCode> codes(rights.GetCount());
    // GetItem counts positions from 1 while the vector counts from 0, hence codes[i - 1].
    for (uint32_t i = 1; i <= rights.GetCount(); ++i) rights.GetItem(i, &codes[i - 1]);
    return codes;
}

void CSCMSecurity::SetRights(const std::vector<SecurityRightCode>& codes) {
    rights.AssignItems(codes.data(), static_cast<uint32_t>(codes.size()));
}

// For example 40, 2, 3, 1 becomes 1, 3, 40: 2 is not in table A and the rest are sorted. A code
// held twice stays twice, as nothing here removes duplicates.
void CSCMSecurity::KeepOnlyTableARights() {
    std::vector<SecurityRightCode> codes = GetRights();
    std::erase_if(codes, [](SecurityRightCode c) {
        return std::find(std::begin(SecurityRightTableA), std::end(SecurityRightTableA), c) ==
               std::end(SecurityRightTableA);
    });
    std::sort(codes.begin(), codes.end());
    SetRights(codes);
}

void CSCMSecurity::ResetToTableBRights() {
    // The call is virtual, so on a CSCMNewSecurity it empties the groups too. The search below
    // then meets only codes taken from table B, and the result is 1, 13, 14, 21, 22, 23.
    ClearRights();
    std::vector<SecurityRightCode> codes = GetRights();
    for (SecurityRightCode c : SecurityRightTableB) {
        if (std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    }
    std::sort(codes.begin(), codes.end());
    SetRights(codes);
}

void CSCMSecurity::ClearRights() {
    rights.RemoveAll();
}

void CSCMNewSecurity::Read(CQMReqBuffer& buffer) {
    CSCMSecurity::Read(buffer);
    groups.Read(buffer);
}

void CSCMNewSecurity::Write(CQMReqBuffer& buffer) const {
    CSCMSecurity::Write(buffer);
    groups.Write(buffer);
}

void CSCMNewSecurity::KeepOnlyTableARights() {
    CSCMSecurity::KeepOnlyTableARights();
    groups.DeleteAll();
}

void CSCMNewSecurity::ResetToTableBRights() {
    CSCMSecurity::ResetToTableBRights();
    groups.DeleteAll();
}

void CSCMNewSecurity::ClearRights() {
    CSCMSecurity::ClearRights();
    groups.DeleteAll();
}

void CGroupSecurity::Clear() {
    rights.clear();
    idPairs.clear();
    namedEntries.clear();
}

void CGroupSecurity::Read(CQMReqBuffer& buffer) {
    Clear();
    ReadReqString(buffer, groupName);
    ListCount n = ReadListCount(buffer, 4);
    rights.resize(n.count);
    for (SecurityRightCode& c : rights) ReadReqU32(buffer, c);
    n = ReadListCount(buffer, 8);
    idPairs.resize(n.count);
    for (IdPair& p : idPairs) {
        ReadReqU32(buffer, p.first);
        ReadReqU32(buffer, p.second);
    }
    // 12 is the least a named entry takes: 4 bytes for an empty name and two u32 values. By the
    // same measure a code takes 4 and a pair 8.
    n = ReadListCount(buffer, 12);
    namedEntries.resize(n.count);
    for (NamedEntry& e : namedEntries) {
        ReadReqString(buffer, e.name);
        ReadReqU32(buffer, e.first);
        ReadReqU32(buffer, e.second);
    }
}

void CGroupSecurity::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(groupName);
    buffer.WriteReqU32(static_cast<uint32_t>(rights.size()));
    for (SecurityRightCode c : rights) buffer.WriteReqU32(c);
    buffer.WriteReqU32(static_cast<uint32_t>(idPairs.size()));
    for (const IdPair& p : idPairs) {
        buffer.WriteReqU32(p.first);
        buffer.WriteReqU32(p.second);
    }
    buffer.WriteReqU32(static_cast<uint32_t>(namedEntries.size()));
    for (const NamedEntry& e : namedEntries) {
        buffer.WriteReqString(e.name);
        buffer.WriteReqU32(e.first);
        buffer.WriteReqU32(e.second);
    }
}

void CGroupSecurityList::Read(CQMReqBuffer& buffer) {
    // ReadNewItems appends, so the groups of an earlier read must go first.
    DeleteAll();
    // A group takes at least its empty name and three zero counts.
    ReadNewItems<CGroupSecurity>(buffer, *this, 16, false);
}

void CGroupSecurityList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CGroupSecurity>(*this, buffer);
}
