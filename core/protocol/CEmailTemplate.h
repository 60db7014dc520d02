#pragma once
// The e-mail templates the server keeps, as data: nothing here sends mail or fills a template.
// Wire forms: the base is the record header, the name, u32 value, u8 flag and the ids as an
// array (u32 element size 4, u32 count, the ids); the full template adds three texts and two
// u8 flags. The lists travel in the record-list form and keep the order of the wire.

#include <cstdint>

#include "core/protocol/OwnedRecordList.h"
#include "core/text/CQMString.h"

class CEmailTemplateBase : public CItemWithDBRecordId {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString name;
    uint32_t value = 0;
    uint8_t flag = 1;
    CAdvDynamicArray ids{sizeof(uint32_t)};
};

class CEmailTemplate : public CEmailTemplateBase {
public:
    void Write(CQMReqBuffer& buffer) const override;
    void Read(CQMReqBuffer& buffer) override;

    CQMString text1;
    CQMString text2;
    CQMString text3;
    uint8_t flag2 = 0;
    uint8_t flag3 = 0;
};

class CEmailTemplateBaseList : public OwnedRecordList<CEmailTemplateBase> {
public:
    // Copies are records of this list's own class, read from the other list's wire forms.
    void CopyFrom(const LArray& other) override;
};

class CEmailTemplateList : public CEmailTemplateBaseList {
public:
    CItemWithDBRecordId* NewItem() const override { return new CEmailTemplate; }
    CEmailTemplate* TemplateAt(uint32_t index) const {
        return static_cast<CEmailTemplate*>(RecordAt(index));
    }
};
