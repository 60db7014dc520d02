#pragma once
// The entries of a branch comparison: a difference code and the file-list entry on each of
// the two branches, either of which may be absent.

#include <cstdint>
#include <memory>

#include "model/CSCMFileList.h"
#include "model/WireForms.h"

class CQMReqBuffer;

class CSCMBranchDiffResultsObj {
public:
    CSCMBranchDiffResultsObj() = default;
    virtual ~CSCMBranchDiffResultsObj() = default;

    // u32 code; then per entry a presence byte and, when 1, the entry.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);

    uint32_t code = 0;  // carried as given
    std::unique_ptr<CSCMFileListObj> first;
    std::unique_ptr<CSCMFileListObj> second;
};

class CSCMBranchDiffResultsList : public OwningList<CSCMBranchDiffResultsObj, COVGrowList> {
public:
    static bool Write(CQMReqBuffer& buffer, const CSCMBranchDiffResultsList* list);
    // False for the absent count; otherwise appends the entries read.
    bool Read(CQMReqBuffer& buffer);
};
