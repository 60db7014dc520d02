#pragma once
// The command "ls": lists the files and sub-repositories of one repository of a branch, each
// file with its working-directory status, type, date and check-out state; or, given search
// criteria (a name pattern or regular expression, an event kind or comment, a label, a custom
// field value or a saved filter), searches the branch with the filtered file list, the
// criteria turned into filter rules. Names and directories from the server are only written,
// and read from only where they are a usable working directory and a single local name.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMString.h"

class CSCMNamedFilter;
class CSCMRequestGetFileListResp;

class CSCMCLILs : public CSCMCLICommand {
public:
    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;
    // Writes the listing of the answer: headings per repository, one line per shown file, the
    // total. filtered: the search form was sent; branch: the branch sent; comparisonMethod:
    // the client setting handed to the local file status.
    virtual void ShowResults(CSCMRequestGetFileListResp& answer, bool filtered,
                             const CQMString& branch, int32_t comparisonMethod);

    // The search rules of the criteria (custom field, file name, label, event, in this order)
    // for the name and recursion the request carries; null when there are none. False, with
    // the reason in the error text, when the custom field cannot be searched.
    bool BuildFilter(const CQMString& fileName, std::unique_ptr<CSCMNamedFilter>& filter);

    CQMString m_Item;
    CQMString m_Branch;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;
    CQMString m_CheckoutUser;
    uint8_t m_ShowWorkingDirectories = 0;
    uint32_t m_CustomFieldId = 0;
    CQMString m_CustomFieldValue;
    uint8_t m_FileNameMatchCase = 0;
    CQMString m_CommentExpression;
    uint32_t m_EventType = 0;
    uint8_t m_CommentMatchCase = 0;
    uint8_t m_FileNameRegularExpression = 0;
    uint8_t m_CommentRegularExpression = 0;
    uint8_t m_LabelMatchCase = 0;
    uint8_t m_LabelRegularExpression = 0;
    CQMString m_LabelExpression;
    CQMString m_StatusLetters;
    CQMString m_FilterName;

private:
    bool AddCustomFieldRule(CSCMNamedFilter& filter);
};
