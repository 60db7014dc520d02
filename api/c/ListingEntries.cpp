/*
 * Picks entries out of a listing by a test given as a lambda, after dropping null and removed
 * ones. The vector holds the pointers the list gave, not copies of the entries.
 */
#include "api/c/ListingEntries.h"

namespace {

template <class Keep>
std::vector<const CSCMFileListObj*> Entries(const CSCMFileList& list, Keep&& keep) {
    std::vector<const CSCMFileListObj*> out;
    // Entries are numbered from 1, so GetCount() itself is the last valid number.
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        const CSCMFileListObj* entry = list.Entry(k);
        if (entry && !(entry->flags & kFileListRemoved) && keep(*entry)) out.push_back(entry);
    }
    return out;
}

}  // namespace

std::vector<const CSCMFileListObj*> LiveFileEntries(const CSCMFileList& list) {
    return Entries(list, [](const CSCMFileListObj& entry) { return entry.IsFile(); });
}

std::vector<const CSCMFileListObj*> ChildRepositoryEntries(const CSCMFileList& list,
                                                           const CQMString& listedPath) {
    return Entries(list, [&](const CSCMFileListObj& entry) {
        // With listedPath "/src", an entry "/SRC" is dropped and "/src/lib" is kept.
        return entry.IsSubRepository() && entry.repositoryPath.Compare(listedPath, true) != 0;
    });
}
