#pragma once
// Repositories a user has cloaked in a branch: listings leave out what lies in or below them.
// The list is kept in memory only (it never travels); the library itself adds no entries.

#include "core/text/CQMString.h"
#include "model/WireForms.h"

class CloakedRepoEntry {
public:
    CloakedRepoEntry() = default;
    CloakedRepoEntry(const CQMString& branchName, const CQMString& path, const CQMString& userName)
        : branch(branchName), repositoryPath(path), user(userName) {}
    virtual ~CloakedRepoEntry() = default;

    CQMString branch;
    // Without leading or trailing separators.
    CQMString repositoryPath;
    CQMString user;
};

class CSCMCloakedRepoList : public OwningList<CloakedRepoEntry, LList> {
public:
    // True when an entry of this user and branch (both ignoring case) covers the path: the
    // path, trimmed of leading and trailing "/" and "\", is the entry's repository path or
    // lies below it ("/" after it); repository paths compare with case.
    bool IsRepositoryCloaked(const CQMString& branch, const CQMString& path,
                             const CQMString& user) const;
};
