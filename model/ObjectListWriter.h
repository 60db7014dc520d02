#pragma once
// The writer of an object list that may be absent: the u32 0xFFFFFFFF alone for no list,
// else the count of the non-null items and each one's Write. True.

#include "model/WireForms.h"

template <class T>
bool WriteObjectListOrAbsent(CQMReqBuffer& buffer, const LList* list) {
    if (!list) {
        buffer.WriteReqU32(kAbsentListCount);
        return true;
    }
    return WriteObjectList<T>(*list, buffer);
}
