#pragma once
// Which entries of a listing answer become result records: the live files, and the live
// sub-repositories other than the listed repository. Counted by the same test that picks them,
// so an answer with or without the listed repository's own entry, or with removed entries,
// never leaves a slot unfilled.

#include <vector>

#include "core/text/CQMString.h"
#include "model/CSCMFileList.h"

// File entries that are not removed, in list order.
std::vector<const CSCMFileListObj*> LiveFileEntries(const CSCMFileList& list);
// Repository entries that are not removed and whose path is not the listed one (compared
// ignoring case), in list order.
std::vector<const CSCMFileListObj*> ChildRepositoryEntries(const CSCMFileList& list,
                                                           const CQMString& listedPath);
