#pragma once
// The command "history": the history of one file or repository in one branch as a text table,
// one line per event, filtered by action, user, whole days and versions; merge-type events
// (added from a branch, rebased, promoted from a branch) can be expanded into the history of
// the branch they came from, level by level, above the line that brought it in.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

class CQMStringList;
class CSCMEvent;
class CSCMRequestHistoryResp;
class CSCMUserDetail;

class CSCMCLIHistory : public CSCMCLICommand {
public:
    CSCMCLIHistory();

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // The three heading lines, then a line for every event that passes the filters (the column
    // header before the first of them). Nothing for a null answer.
    virtual void ShowResults(CSCMRequestHistoryResp* answer, CQMStringList& visited);

    // The user, date and version filters for one event; user may be null.
    bool PassesFilters(const CSCMUserDetail* user, const CSCMEvent& event) const;
    // Appends the event's line (a merge-type event's expansion first); false when its type or
    // the action keyword rules it out.
    bool PrintHistoryLine(const CSCMEvent& event, const CSCMRequestHistoryResp& answer,
                          CQMStringList& visited, int16_t level);
    // The lines of the source branch's history of a merge-type event, one level deeper.
    void ExpandHistory(const CSCMEvent& event, int16_t level, const CSCMRequestHistoryResp& answer,
                       CQMStringList& visited);

    CQMString m_Item;
    CQMString m_Action{"all"};  // lower case
    CQMString m_Branch;
    // Local dates; the from date starts at 0001-01-01, the to date unset.
    COVDateTime m_FromDate;
    COVDateTime m_ToDate;
    CQMString m_Repository;
    CQMString m_User{"all"};
    uint8_t m_UserGiven = 0;
    CQMString m_VersionFrom{"scratch"};
    CQMString m_VersionTo{"current"};
    uint8_t m_CustomFields = 0;
    uint8_t m_Workflow = 1;
    int16_t m_ExpansionDepth = 0;  // -1: every level
    uint8_t m_LongComment = 1;
    // The user the server returned for the user filter; it belongs to that answer and lives
    // only while Execute runs.
    const CSCMUserDetail* m_UserRecord = nullptr;
};
