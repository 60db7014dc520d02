#include "model/WireForms.h"

#include "core/containers/WireCount.h"

ListCount ReadListCount(CQMReqBuffer& buffer, uint32_t minItemBytes) {
    uint32_t raw = 0;
    ReadReqU32(buffer, raw);
    return ListCount{raw == kAbsentListCount, BoundWireCount(buffer, raw, minItemBytes)};
}

ListCount ReadListHeadWithCaseByte(CQMReqBuffer& buffer, uint32_t minItemBytes,
                                   uint8_t& caseSensitive) {
    ListCount n = ReadListCount(buffer, 1);
    if (n.absent) return n;
    uint8_t caseByte = 0;
    ReadReqU8(buffer, caseByte);
    caseSensitive = caseByte ? 1 : 0;
    n.count = BoundWireCount(buffer, n.count, minItemBytes);
    return n;
}
