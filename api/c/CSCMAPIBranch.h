#pragma once
// The branch commands as the public interface runs them: filled straight from the C
// arguments, never from a command line, and never asking anything on the console.

#include <cstdint>

#include "commands/CSCMCLIMkbranch.h"
#include "commands/CSCMCLIRenameBranch.h"
#include "commands/CSCMCLIRestoreBranch.h"
#include "commands/CSCMCLIRmbranch.h"

class CSCMAPIMkbranch : public CSCMCLIMkbranch {
public:
    // From the parent's newest versions; the custom field values copied from the parent
    // when copyCustomFields, else the defaults.
    void SetParameters(const CQMString& repository, const CQMString& newBranch,
                       const CQMString& parent, const CQMString& comment, uint32_t type,
                       bool copyCustomFields);
    // From the versions of that moment, or of that label.
    void SetParametersWithTimestamp(const CQMString& repository, const CQMString& newBranch,
                                    const CQMString& parent, const CQMString& comment,
                                    uint32_t type, bool copyCustomFields,
                                    const COVDateTime& timestamp, bool includeRemovedFiles);
    void SetParametersWithLabel(const CQMString& repository, const CQMString& newBranch,
                                const CQMString& parent, const CQMString& comment, uint32_t type,
                                bool copyCustomFields, const CQMString& label,
                                bool includeRemovedFiles);
};

class CSCMAPIRenameBranch : public CSCMCLIRenameBranch {
public:
    void SetParameters(const CQMString& rootRepository, const CQMString& branch,
                       const CQMString& newName, const CQMString& comment);
};

class CSCMAPIRmbranch : public CSCMCLIRmbranch {
public:
    // The caller asked for the removal: a permanent one is not asked about again, and the
    // comment is not read from the console. An empty owner names none.
    void SetParameters(const CQMString& rootRepository, const CQMString& branch,
                       const CQMString& comment, bool permanent, const CQMString& owner);
};

class CSCMAPIRestoreBranch : public CSCMCLIRestoreBranch {
public:
    // The root repository is taken whole; the current directory's hidden file plays no part.
    void SetParameters(const CQMString& rootRepository, const CQMString& branch,
                       const CQMString& comment, const CQMString& owner);
};
