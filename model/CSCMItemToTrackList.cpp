#include "model/CSCMItemToTrackList.h"

bool CSCMItemToTrackList::Write(CQMReqBuffer& buffer) const {
    WriteObjectList<CItemToTrack>(*this, buffer);
    return CountPresent() == GetCount();
}

bool CSCMItemToTrackList::WriteList(CQMReqBuffer& buffer, const CSCMItemToTrackList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return list->Write(buffer);
}
