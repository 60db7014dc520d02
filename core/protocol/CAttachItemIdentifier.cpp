#include "core/protocol/CAttachItemIdentifier.h"

#include "core/containers/WireCount.h"
#include "core/protocol/CQMReqBuffer.h"

void CAttachItemIdentifierList::Append(std::unique_ptr<CAttachItemIdentifier> item) {
    if (item && AppendPointer(item.get())) item.release();
}

void CAttachItemIdentifierList::CopyFrom(const LArray& other) {
    if (&other == this) return;
    DeleteAll();
    const auto* list = dynamic_cast<const CAttachItemIdentifierList*>(&other);
    if (!list) return;
    for (uint32_t i = 1; i <= list->GetCount(); ++i) {
        if (const CAttachItemIdentifier* item = list->At(i)) {
            Append(std::make_unique<CAttachItemIdentifier>(item->value, item->id));
        }
    }
}

bool CAttachItemIdentifierList::Write(CQMReqBuffer& buffer) const {
    buffer.WriteReqU32(CountPresent());
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        if (const CAttachItemIdentifier* item = At(i)) {
            buffer.WriteReqU32(item->value);
            buffer.WriteReqU32(item->id);
        }
    }
    return true;
}

bool CAttachItemIdentifierList::Read(CQMReqBuffer& buffer) {
    uint32_t wireCount = 0;
    ReadReqU32(buffer, wireCount);
    wireCount = BoundWireCount(buffer, wireCount, 8);
    Reserve(wireCount);
    for (uint32_t i = 0; i < wireCount; ++i) {
        auto item = std::make_unique<CAttachItemIdentifier>();
        ReadReqU32(buffer, item->value);
        ReadReqU32(buffer, item->id);
        Append(std::move(item));
    }
    return true;
}
