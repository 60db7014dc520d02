#pragma once
// The base of the SCM record lists (branches, enhanced labels, changelists): a named-record
// list that travels in the plain form, a u32 count and the records, instead of the named
// list's 21-byte header.

#include <cstdint>

#include "core/containers/CItemToTrackList.h"
#include "core/protocol/CQMReqBuffer.h"
#include "model/WireForms.h"

class CSCMItemToTrackList : public CItemToTrackList {
public:
    // Records are deleted by the list that owns them; a copy that shares them (CopyFrom)
    // never deletes them, whatever its kind.
    using CItemToTrackList::CItemToTrackList;

    // u32 count of the records, then each record's Write. False when an entry was null (it
    // is left out of count and body).
    bool Write(CQMReqBuffer& buffer) const override;
    // The same for a list that may be absent: 0xFFFFFFFF for none.
    static bool WriteList(CQMReqBuffer& buffer, const CSCMItemToTrackList* list);
};

// The writer of a list of lists (the logon answer's branch lists, the label answer's label
// lists): 0xFFFFFFFF for no list, else the count and each inner list's own Write.
template <class Inner>
bool WriteListOfLists(CQMReqBuffer& buffer, const LList* lists) {
    if (!lists) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    WriteObjectList<Inner>(*lists, buffer);
    return true;
}
