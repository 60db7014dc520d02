#pragma once
// The retrieve-user command ("retrieveuser", "rtu"): asks the server to make users of its
// global user list, given by name, users of its own. One request with every name; the
// outcome's sentence goes to the error text, on success too.

#include "commands/CSCMCLICommand.h"
#include "core/text/CQMStringList.h"

class CSCMCLIRetrieveuser : public CSCMCLICommand {
public:
    CSCMCLIRetrieveuser();
    ~CSCMCLIRetrieveuser() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMStringList m_UserNames;  // in argument order
};
