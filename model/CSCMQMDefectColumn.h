#pragma once
// Small records that only travel inside the issue tracker's answers: the item-view column with
// its list, the user's item-view settings, the tracker filter with its list, and the current
// names of the two renamable fields. No command reads them; they are carried unchanged.
// The lists travel as an i32 count (-1 for no list) and the items.

#include <cstdint>

#include "core/containers/LList.h"
#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMQMDefectColumn {
public:
    static constexpr uint32_t kMinWireBytes = 4 + 2;

    virtual ~CSCMQMDefectColumn() = default;
    // str column name, u16 value.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    CQMString columnName;
    uint16_t value = 0;  // carried
};

class CSCMQMDefectColumnList : public OwningList<CSCMQMDefectColumn, LList> {};

class CSCMQMDefectColumnUserSettings {
public:
    virtual ~CSCMQMDefectColumnUserSettings() = default;
    // str first text, u16 value, the column list, str second text.
    void Write(CQMReqBuffer& buffer) const;
    // Replaces the columns with those read.
    void Read(CQMReqBuffer& buffer);

    CQMString firstText;
    uint16_t value = 1;
    CSCMQMDefectColumnList columns;
    CQMString secondText;
};

class CSCMQMDefectFilter {
public:
    static constexpr uint32_t kMinWireBytes = 4 + 4;

    virtual ~CSCMQMDefectFilter() = default;
    // u32 filter id, str filter name.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    uint32_t filterId = 0;
    CQMString filterName;
};

class CSCMQMDefectFilterList : public OwningList<CSCMQMDefectFilter, LList> {};

// The answers that carry these read the two names inline; only the writer is needed here.
class CSCMQMDefectRenamableFields {
public:
    virtual ~CSCMQMDefectRenamableFields() = default;
    void Write(CQMReqBuffer& buffer) const;

    CQMString first;
    CQMString second;
};

// -1 for no list; else the count and each item.
bool WriteDefectColumnList(CQMReqBuffer& buffer, const CSCMQMDefectColumnList* list);
bool WriteDefectFilterList(CQMReqBuffer& buffer, const CSCMQMDefectFilterList* list);
// Appends the items read; false for the count -1 (nothing more is read).
bool ReadDefectColumnList(CQMReqBuffer& buffer, CSCMQMDefectColumnList& list);
bool ReadDefectFilterList(CQMReqBuffer& buffer, CSCMQMDefectFilterList& list);
