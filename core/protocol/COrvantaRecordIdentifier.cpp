#include "core/protocol/COrvantaRecordIdentifier.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/protocol/SortKeepingArrivalOrder.h"

void COrvantaRecordIdentifier::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(number1);
    buffer.WriteReqU32(number2);
    buffer.WriteReqU32(number3);
    buffer.WriteReqU32(number4);
}

void COrvantaRecordIdentifier::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, number1);
    ReadReqU32(buffer, number2);
    ReadReqU32(buffer, number3);
    ReadReqU32(buffer, number4);
}

int32_t COrvantaRecordIdentifierList::Compare(uintptr_t a, uintptr_t b) const {
    const auto* x = reinterpret_cast<const COrvantaRecordIdentifier*>(a);
    const auto* y = reinterpret_cast<const COrvantaRecordIdentifier*>(b);
    if (x->number1 != y->number1) return x->number1 < y->number1 ? -1 : 1;
    if (x->number2 != y->number2) return x->number2 < y->number2 ? -1 : 1;
    return 0;
}

void COrvantaRecordIdentifierList::Add(std::unique_ptr<COrvantaRecordIdentifier> identifier) {
    if (!identifier) return;
    const uint32_t position =
        insertSorted ? AddSorted(uintptr_t(identifier.get())) : AppendPointer(identifier.get());
    if (position) identifier.release();
}

bool COrvantaRecordIdentifierList::WriteList(CQMReqBuffer& buffer,
                                             const COrvantaRecordIdentifierList* list) {
    if (!list) {
        buffer.WriteReqU32(0xFFFFFFFF);
        return true;
    }
    buffer.WriteReqU32(list->CountPresent());
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const COrvantaRecordIdentifier* id = list->IdentifierAt(i)) id->Write(buffer);
    }
    return list->CountPresent() == list->GetCount();
}

bool COrvantaRecordIdentifierList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    if (wireCount == 0xFFFFFFFF) return false;
    const uint32_t n = BoundWireCount(buffer, wireCount, COrvantaRecordIdentifier::kWireBytes);
    Reserve(GetCount() + n);
    for (uint32_t i = 0; i < n; ++i) {
        auto identifier = std::make_unique<COrvantaRecordIdentifier>();
        identifier->Read(buffer);
        if (AppendPointer(identifier.get())) identifier.release();
    }
    if (insertSorted) SortKeepingArrivalOrder(*this);
    return true;
}
