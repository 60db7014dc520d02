/*
 * Collects the children of m_ParentId from branches reported one at a time, looking up each
 * owner's name as it goes.
 */
#include "api/c/CSCMAPILsbranch.h"

#include "model/CSCMUserDetail.h"

CSCMAPILsbranch::CSCMAPILsbranch() : m_Kept(std::make_unique<CSCMBranchList>()) {}

void CSCMAPILsbranch::ShowResults(const CSCMBranch& branch, const CSCMUserDetail*,
                                  const CSCMUserDetailList* users) {
    // With m_ParentId 7, a branch with id 9 and parent 7 is kept, while branch 7 itself is not.
    const uint32_t id = uint32_t(branch.GetId());
    // The mainline is its own parent, and no branch is a child of itself.
    const bool wanted = m_ParentId == kMainlineOnly
                            ? (id == 0 || id == kMainlineOnly)
                            : branch.parent == m_ParentId && id != m_ParentId;
    if (!wanted) return;
    CQMString owner;
    for (uint32_t k = 1; users && k <= users->GetCount(); ++k) {
        const CSCMUserDetail* u = users->UserAt(k);
        if (u && uint32_t(u->GetId()) == branch.owner) {
            u->GetName(owner);
            break;
        }
    }
    // Both lists grow together, even when no owner was found, so that their positions keep
    // matching.
    m_Kept->AddBranch(std::unique_ptr<CSCMBranch>(branch.Clone()));
    m_OwnerNames.AddString(owner);
}
