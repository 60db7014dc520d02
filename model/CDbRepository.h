#pragma once
// The entries of the database-lock answer: one database repository each, kept in ascending
// order of their order number. The client carries the fields; it only keeps that order.
//
// Entry wire form: record header, str first text, str second text, u16 order, u8 flag A,
// u8 flag B, u32 value C, u32 value D, str third text. List wire form: i32 count (-1 for no
// list), then each entry.

#include <cstdint>
#include <memory>

#include "core/containers/CItemWithDBRecordId.h"
#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CDbRepository : public CItemWithDBRecordId {
public:
    static constexpr uint32_t kMinWireBytes = kHeaderBytes + 4 + 4 + 2 + 1 + 1 + 4 + 4 + 4;

    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString firstText;
    CQMString secondText;
    int16_t order = 0;  // signed: 0xFFFF on the wire is -1
    uint8_t flagA = 1;
    uint8_t flagB = 0;
    uint32_t valueC = 0;
    uint32_t valueD = 0xFFFFFFFFu;
    CQMString thirdText;
};

class CDbRepositoryList : public OwningList<CDbRepository, LList> {
public:
    // Behind the last entry whose order is not greater than the new one's, so equal orders
    // keep their arrival order; first when every entry's order is greater. False for null.
    bool InsertByOrder(std::unique_ptr<CDbRepository> entry);
    // The absent form (-1) for no list.
    static bool WriteList(CQMReqBuffer& buffer, const CDbRepositoryList* list);
    CDbRepository* EntryAt(uint32_t index) const { return Entry(index); }

private:
    // Entries come in by order only, so the list is always ordered.
    using OwningList::Append;
};

// Places the entries read among those the list holds, by order; false for the count -1.
bool ReadDbRepositoryList(CQMReqBuffer& buffer, CDbRepositoryList& list);
