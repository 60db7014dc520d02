#include "model/WireForms.h"

#include "core/containers/WireCount.h"

ListCount ReadListCount(CQMReqBuffer& buffer, uint32_t minItemBytes) {
    uint32_t raw = 0;
    ReadReqU32(buffer, raw);
    return ListCount{raw == kAbsentListCount, BoundWireCount(buffer, raw, minItemBytes)};
}

uint32_t CountPresentItems(const LList& list) {
    uint32_t present = 0;
    for (uint32_t i = 1; i <= list.GetCount(); ++i) present += list.PointerAt(i) != nullptr;
    return present;
}
