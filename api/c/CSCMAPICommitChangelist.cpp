/*
 * Loads the mainline and changelist id, marking both as given for the inherited command.
 */
#include "api/c/CSCMAPICommitChangelist.h"

CSCMAPICommitChangelist::CSCMAPICommitChangelist(const CQMString& mainline, uint32_t changelistId) {
    m_Mainline.Assign(mainline);
    m_MainlineGiven = 1;
    m_ChangelistId = changelistId;
    m_IdGiven = 1;
}
