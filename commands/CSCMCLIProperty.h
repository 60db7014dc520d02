#pragma once
// The command "property": shows the properties of one file or repository of a branch and, in
// the same request, can set a file's type and keyword expansion and a repository's
// issue-tracker settings. The server applies the settings before it answers, so the listing
// shows the new values. A file record is printed by ShowResults, a repository record by
// ShowRepositoryProperties.

#include <cstdint>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"

class CSCMRequestPropertyResp;

class CSCMCLIProperty : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // The file listing of the answer's file record.
    virtual void ShowResults(CSCMRequestPropertyResp& answer);
    // The repository listing of the answer's repository record.
    virtual void ShowRepositoryProperties(CSCMRequestPropertyResp& answer);

    CQMString m_Item;  // empty: the repository itself
    CQMString m_Branch;
    CQMString m_Repository;
    uint8_t m_FileTypeGiven = 0;
    uint32_t m_FileType = 0;
    uint8_t m_KeywordsGiven = 0;
    uint32_t m_Keywords = 0;  // 0 default, 1 off, 2 on
    uint8_t m_ListDeleted = 0;
    uint8_t m_ExtendedInfo = 0;
    uint8_t m_IntegrationGiven = 0;
    uint8_t m_InheritParent = 0;
    uint8_t m_AllowOverride = 1;
    uint8_t m_AllowOverrideGiven = 0;
    CQMString m_Connection;
    // Attachment policies: 0 not set, 1 enable, 2 disable, 3 require.
    uint32_t m_DefectPolicy = 0;
    uint32_t m_TestCasePolicy = 0;
    uint32_t m_RequirementPolicy = 0;
};
