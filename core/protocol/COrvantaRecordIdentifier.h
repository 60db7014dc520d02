#pragma once
// Identifiers of records: four numbers the library carries. The list owns them and, when its
// insert-sorted setting is on, places each one read by its first and then its second number.
// Wire form: four u32; the list is a u32 count (0xFFFFFFFF for none), then each identifier.

#include <cstdint>
#include <memory>

#include "core/containers/USortedList.h"

class CQMReqBuffer;

class COrvantaRecordIdentifier {
public:
    static constexpr uint32_t kWireBytes = 16;

    COrvantaRecordIdentifier() = default;
    COrvantaRecordIdentifier(uint32_t first, uint32_t second) : number1(first), number2(second) {}
    virtual ~COrvantaRecordIdentifier() = default;

    virtual void Write(CQMReqBuffer& buffer) const;
    virtual void Read(CQMReqBuffer& buffer);

    uint32_t number1 = 0;
    uint32_t number2 = 0xFFFFFFFFu;
    uint32_t number3 = 0;
    uint32_t number4 = 0;
};

class COrvantaRecordIdentifierList : public USortedList {
public:
    explicit COrvantaRecordIdentifierList(bool sortOnInsert = false)
        : insertSorted(sortOnInsert ? 1 : 0) {}
    ~COrvantaRecordIdentifierList() override { DeleteAll(); }

    // By first number, then second, unsigned.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;
    COrvantaRecordIdentifier* IdentifierAt(uint32_t index) const {
        return At<COrvantaRecordIdentifier>(index);
    }
    // Takes ownership; at its sorted place when insert-sorted is on, else at the end.
    void Add(std::unique_ptr<COrvantaRecordIdentifier> identifier);
    void DeleteAll() { DeleteListItemsUnchecked<COrvantaRecordIdentifier>(*this); }

    static bool WriteList(CQMReqBuffer& buffer, const COrvantaRecordIdentifierList* list);
    // Adds what it reads behind (or among) the identifiers held; false for the absent count.
    bool Read(CQMReqBuffer& buffer);

    uint8_t insertSorted = 0;
};
