#pragma once
// The lschangelist command as the public interface runs it: the answer's changelists are kept
// instead of being written.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLILsChangelist.h"
#include "model/CSCMChangelist.h"

class CSCMAPILsChangelist : public CSCMCLILsChangelist {
public:
    // The listing asked: pageNumber is 1-based (0 also asks for the first page); pending 0
    // lists committed changelists. Versions are always shown.
    void SetParameters(const CQMString& mainline, const CQMString& user, bool pending,
                       uint32_t pageNumber);
    void ShowResults(CSCMRequestGetChangelistsResp& answer) override;

    // Null until an answer brought a list.
    std::unique_ptr<CSCMChangelistList> m_Kept;
};
