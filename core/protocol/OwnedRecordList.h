#pragma once
// The owning record list of one record class: it makes records of that class when it reads,
// and its copies are deep (each record cloned through its wire form), so that two lists never
// share, and never both delete, a record.

#include <cstdint>

#include "core/containers/CItemWithDBRecordIdList.h"
#include "core/containers/ListWireForms.h"

template <class T>
class OwnedRecordList : public CItemWithDBRecordIdList {
public:
    CItemWithDBRecordId* NewItem() const override { return new T; }
    T* At(uint32_t index) const { return static_cast<T*>(RecordAt(index)); }

    // Replaces the content by copies of the other list's records of this class.
    void CopyFrom(const LArray& other) override {
        if (&other == this) return;
        DeleteAll();
        ownsItems = 1;
        const auto* list = dynamic_cast<const CItemWithDBRecordIdList*>(&other);
        if (!list) return;
        for (uint32_t i = 1; i <= list->GetCount(); ++i) {
            if (const auto* record = dynamic_cast<const T*>(list->RecordAt(i))) {
                Append(CloneThroughBuffer(*record));
            }
        }
    }
};
