#pragma once
// The lsbranch command as the public interface runs it: of the branches the command reports,
// those of the asked part of the tree are kept, each with its owner's login name, instead of
// being written.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLILsbranch.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMBranch.h"

class CSCMAPILsbranch : public CSCMCLILsbranch {
public:
    // No parent: the mainline record alone is kept.
    static constexpr uint32_t kMainlineOnly = 0xFFFFFFFFu;

    CSCMAPILsbranch();

    // Keeps a copy of the branch when it is a child of the parent id (or, with kMainlineOnly,
    // the mainline record), and the login name of its owner in the user list ("" for none).
    void ShowResults(const CSCMBranch& branch, const CSCMUserDetail* user,
                     const CSCMUserDetailList* users) override;

    std::unique_ptr<CSCMBranchList> m_Kept;
    CQMStringList m_OwnerNames;  // parallel to m_Kept
    uint32_t m_ParentId = kMainlineOnly;
};
