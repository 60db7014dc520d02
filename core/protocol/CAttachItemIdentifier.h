#pragma once
// Pairs of u32 that name issue-tracker items, as the request for tracker item data carries
// them. The list owns its identifiers; on the wire: u32 count, then u32 value and u32 id each.

#include <cstdint>
#include <memory>

#include "core/containers/LList.h"

class CQMReqBuffer;

class CAttachItemIdentifier {
public:
    CAttachItemIdentifier() = default;
    CAttachItemIdentifier(uint32_t v, uint32_t i) : value(v), id(i) {}
    virtual ~CAttachItemIdentifier() = default;

    uint32_t value = 0;
    uint32_t id = 0xFFFFFFFFu;
};

class CAttachItemIdentifierList : public CAdvDynamicArray {
public:
    CAttachItemIdentifierList() : CAdvDynamicArray(sizeof(uintptr_t)) {}
    ~CAttachItemIdentifierList() override { DeleteAll(); }

    void Append(std::unique_ptr<CAttachItemIdentifier> item);
    CAttachItemIdentifier* At(uint32_t index) const {
        return static_cast<CAttachItemIdentifier*>(PointerAt(index));
    }
    void DeleteAll() { DeleteListItemsUnchecked<CAttachItemIdentifier>(*this); }
    // Replaces the content by copies of the other list's identifiers.
    void CopyFrom(const LArray& other) override;

    bool Write(CQMReqBuffer& buffer) const;  // true
    // Appends what it reads behind the identifiers held; no more than the bytes left can hold.
    // True.
    bool Read(CQMReqBuffer& buffer);
};
