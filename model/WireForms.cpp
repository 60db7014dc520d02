#include "model/WireForms.h"

#include "core/containers/WireCount.h"

ListCount ReadListCount(CQMReqBuffer& buffer, uint32_t minItemBytes) {
    uint32_t raw = 0;
    ReadReqU32(buffer, raw);
    return ListCount{raw == kAbsentListCount, BoundWireCount(buffer, raw, minItemBytes)};
}
