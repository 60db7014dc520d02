/*
 * Carries shadow folder stubs over the wire and defines their sort order. A list travels as its
 * own value, a count and the stubs, and reading one replaces the earlier stubs. Both directions
 * must keep the same field order, as nothing on the wire names a field.
 */
#include "model/CShadowFolderStub.h"

#include "core/protocol/CQMReqBuffer.h"

void CShadowFolderStub::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqString(firstText);
    buffer.WriteReqString(secondText);
    buffer.WriteReqString(thirdText);
    buffer.WriteReqU32(valueA);
    buffer.WriteReqU32(valueB);
    buffer.WriteReqU32(valueC);
    buffer.WriteReqU8(flag ? 1 : 0);
}

void CShadowFolderStub::Read(CQMReqBuffer& buffer) {
    ReadReqString(buffer, firstText);
    ReadReqString(buffer, secondText);
    ReadReqString(buffer, thirdText);
    ReadReqU32(buffer, valueA);
    ReadReqU32(buffer, valueB);
    ReadReqU32(buffer, valueC);
    uint8_t byte = 0;
    ReadReqU8(buffer, byte);
    // Any non-zero byte becomes 1, so a 5 that was read is written back as 1.
    flag = byte ? 1 : 0;
}

int32_t CShadowFolderStubList::Compare(uintptr_t a, uintptr_t b) const {
    const auto& x = *reinterpret_cast<const CShadowFolderStub*>(a);
    const auto& y = *reinterpret_cast<const CShadowFolderStub*>(b);
    // Each later text counts only when the earlier ones tie. The last comparison respects case, so
    // stubs whose first texts differ only in case still get a fixed order.
    int32_t c = x.secondText.Compare(y.secondText, true);
    if (c == 0) c = x.thirdText.Compare(y.thirdText, true);
    if (c == 0) c = x.firstText.Compare(y.firstText, false);
    return c;
}

void WriteShadowFolderStubList(CQMReqBuffer& buffer, const CShadowFolderStubList& list) {
    buffer.WriteReqU32(list.listValue);
    // The count is that of the stubs written, so that a reader finds exactly as many.
    buffer.WriteReqU32(list.CountPresent());
    // Has to write exactly as many stubs as the count above announced, or the reader would take
    // the following bytes for a stub.
    WriteEachItem<CShadowFolderStub>(buffer, list);
}

bool ReadShadowFolderStubList(CQMReqBuffer& buffer, CShadowFolderStubList& list) {
    list.DeleteAll();
    ReadReqU32(buffer, list.listValue);
    return ReadNewItems<CShadowFolderStub>(buffer, list, CShadowFolderStub::kMinWireBytes, false);
}
