/*
 * Turns the caller's listing request into the inherited command's fields, then keeps the
 * changelists that come back.
 */
#include "api/c/CSCMAPILsChangelist.h"

#include "messages/ChangelistMessages.h"

void CSCMAPILsChangelist::SetParameters(const CQMString& mainline, const CQMString& user,
                                        bool pending, uint32_t pageNumber) {
    m_Mainline.Assign(mainline);
    m_MainlineGiven = mainline.IsEmpty() ? 0 : 1;
    m_ChangelistId = kNoId;
    m_IdGiven = 0;
    m_User.Assign(user);
    m_UserGiven = user.IsEmpty() ? 0 : 1;
    // Stored 0-based: page 3 becomes 2. Zero is caught first because the unsigned subtraction
    // would wrap to 4294967295.
    m_Page = pageNumber > 0 ? pageNumber - 1 : 0;
    m_Committed = pending ? 0 : 1;
    m_ShowVersions = 1;
}

void CSCMAPILsChangelist::ShowResults(CSCMRequestGetChangelistsResp& answer) {
    m_Kept = answer.changelists.Release();
}
