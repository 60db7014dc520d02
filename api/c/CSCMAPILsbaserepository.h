#pragma once
// The lsmainline command as the public interface runs it: the reported mainline names are
// collected for the caller instead of being written.

#include "commands/CSCMCLILsbaserepository.h"
#include "core/text/CQMStringList.h"

class CSCMAPILsbaserepository : public CSCMCLILsbaserepository {
public:
    void ShowResults(const CQMString& name) override { m_Names.AddString(name); }

    CQMStringList m_Names;
};
