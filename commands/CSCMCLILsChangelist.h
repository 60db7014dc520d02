#pragma once
// The command "lschangelist" (shortcut "lcl"): lists the pending changelists of a mainline (the
// default), or one page of its committed ones (-x), optionally only one user's; with a
// changelist id it also shows that changelist's recorded operations. One changelist list
// request (100 a page); names and paths from the server are only written.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"

class CSCMChangelist;
class CSCMChangelistList;
class CSCMRequestGetChangelistsResp;

class CSCMCLILsChangelist : public CSCMCLICommand {
public:
    static constexpr uint32_t kPageSize = 100;
    static constexpr uint32_t kNoId = 0xFFFFFFFFu;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // Writes the answer's list; the answer keeps it (an adapter may take it with Release).
    virtual void ShowResults(CSCMRequestGetChangelistsResp& answer);
    void PrintChangelistTable(const CSCMChangelistList& list, CQMString& out) const;
    void PrintChangelistDetail(const CSCMChangelist& changelist, CQMString& out) const;

    CQMString m_Mainline;
    uint8_t m_MainlineGiven = 0;
    uint32_t m_ChangelistId = kNoId;
    uint8_t m_IdGiven = 0;
    CQMString m_User;
    uint8_t m_UserGiven = 0;
    uint32_t m_Page = 0;  // the page number minus 1
    uint8_t m_Committed = 0;
    uint8_t m_ShowVersions = 0;
};
