/*
 * Decides whether a path falls under a repository that a user has cloaked, stopping at the first
 * entry that matches.
 */
#include "model/CSCMCloakedRepoList.h"

bool CSCMCloakedRepoList::IsRepositoryCloaked(const CQMString& branch, const CQMString& path,
                                              const CQMString& user) const {
    CQMString trimmed(path);
    trimmed.TrimLeftChars("/\\");
    trimmed.TrimRightChars("/\\");
    for (uint32_t i = 1; const CloakedRepoEntry* e = Entry(i); ++i) {
        if (e->user.Compare(user, true) != 0 || e->branch.Compare(branch, true) != 0) continue;
        if (!trimmed.StartsWith(e->repositoryPath, false)) continue;
        // A matching prefix is not enough: for the entry "src/lib", the path "src/library" has 'r'
        // at index 7 and is not covered, while "src/lib/a" has '/' there and is.
        const uint32_t n = e->repositoryPath.GetLength();
        if (trimmed.GetLength() == n || trimmed.GetText()[n] == '/') return true;
    }
    return false;
}
