#pragma once
// The files changed during a promote or during the last rebase, as the server lists them for
// a rollback: file-list entries with three more members in front.

#include <cstdint>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"
#include "model/CSCMFileList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CRollbackFileResult : public CSCMFileListObj {
public:
    // The three members and a new entry.
    static constexpr uint32_t kMinWireBytes = 4 + 9 + 4 + CSCMFileListObj::kMinWireBytes;

    // The three members (carried, not interpreted), then the entry.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    int32_t number = 0;  // sort column 0
    COVDateTime moment;  // sort column 1
    CQMString text;
};

class CRollbackFileResultList : public OwningList<CRollbackFileResult> {
public:
    enum Column : int16_t {
        kColumnNumber = 0,
        kColumnMoment = 1,
        kColumnName = 2,
        kColumnPath = 3
    };
    static constexpr uint16_t kNoSecondaryColumn = 0xFFFF;

    // u32 count, then each result; there is no absent form.
    void Write(CQMReqBuffer& buffer) const;
    // Appends the results read; the list is not emptied first.
    void Read(CQMReqBuffer& buffer);

    // Repository path ascending whatever the direction; then files before sub-repositories,
    // the primary column and the secondary column, turned by a descending direction.
    int32_t Compare(uintptr_t a, uintptr_t b) const override;

    uint16_t direction = 1;  // 1 ascending, 2 descending
    int16_t primaryColumn = kColumnNumber;
    uint16_t secondaryColumn = kNoSecondaryColumn;
};

// Compares one sort column (0 to 3) of two results.
int32_t CompareRollbackColumn(uint32_t column, const CRollbackFileResult& a,
                              const CRollbackFileResult& b);
