#pragma once
// The names the issue tracker gives its fields (for instance 26001 "Defect"), by field id.

#include <cstdint>

#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMFieldDisplayName {
public:
    CSCMFieldDisplayName() = default;
    CSCMFieldDisplayName(uint32_t id, const CQMString& name) : fieldId(id), displayName(name) {}
    virtual ~CSCMFieldDisplayName() = default;

    // u32 field id, then the name.
    virtual void Read(CQMReqBuffer& buffer);
    virtual void Write(CQMReqBuffer& buffer) const;

    uint32_t fieldId = 0;
    CQMString displayName;
};

// Kept in ascending field-id order; equal ids keep their arrival order.
class CSCMFieldDisplayNameList : public OwningList<CSCMFieldDisplayName> {
public:
    // Takes ownership and inserts at the sorted place.
    void Add(std::unique_ptr<CSCMFieldDisplayName> entry);
    // Adds the tracker's twelve default terms (26001 "Defect" ... 26066 "requirements"), the
    // names in force until the server tells its own.
    void AddDefaultTerms();
    // Replaces the entries by those read. True.
    bool Read(CQMReqBuffer& buffer);
    // u32 count, then each entry in field-id order. True.
    bool Write(CQMReqBuffer& buffer) const;

    int32_t Compare(uintptr_t a, uintptr_t b) const override;
};
