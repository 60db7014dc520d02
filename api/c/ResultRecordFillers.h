#pragma once
// Fillers of the public result records from the domain records: one per record kind, so
// that every exported function copies the same fields the same way. Each answers 0, or -105
// (VLMX_ERR_OUT_OF_MEMORY) for a null record or source or a text that could not be allocated;
// the texts copied so far stay in the record, every other pointer is NULL, and the record's
// release function frees exactly those. A filler keeps the record's size field as it found
// it and sets every other field; records arrive either zero-filled from NewResultRecord or
// caller-owned, and a caller-owned record's earlier texts are the caller's to release first.

#include <cstdint>

#include "api/c/vlmx.h"
#include "core/text/CQMString.h"

class CRepositoryFile;
class CSCMBranch;
class CSCMChangelist;
class CSCMChangelistEvent;
class CSCMCheckoutInfo;
class CSCMEnhancedLabel;
class CSCMEvent;
class CSCMFileListObj;

// The three texts are copied even when empty; fileType keeps 2 to 7 and maps every other code
// to 0; state is NULL. Stops at the first text that fails.
int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CQMString& repository,
                 const CQMString& name, int64_t lastModified, int64_t lastCheckedIn,
                 uint32_t fileSize, int32_t expandKeywords, uint8_t shared, uint32_t version,
                 int32_t fileType);
// A file entry of a listing in the given branch: its repository path, name, version, dates,
// size and type; keyword expansion 0; shared when the entry is shared or a share base.
int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CSCMFileListObj* entry);
// A file of a property answer, named by the caller's branch, repository and name: shared when
// its flags say shared or share base.
int MakeVLMXFile(VLMXFile* record, const CQMString& branch, const CQMString& repository,
                 const CQMString& name, const CRepositoryFile* file);

// Branch and repository are copied even when empty, the comment only when it is not.
int MakeVLMXRepo(VLMXRepo* record, const CQMString& comment, const CQMString& branch,
                 const CQMString& repository, int32_t totalFiles, int32_t removedFiles,
                 int32_t totalSubRepos, int32_t removedSubRepos);
// A sub-repository entry of a listing: its path, no comment, every count -1 (a listing does
// not count).
int MakeVLMXRepo(VLMXRepo* record, const CQMString& branch, const CSCMFileListObj* entry);

// ownerName: the login name of the branch's owner (used for workspaces only). The mainline
// (record id 0) has branch type 3 whatever its type member says.
int MakeVLMXBranch(VLMXBranch* record, const CSCMBranch* branch, const CQMString& ownerName);

// The name is copied even when empty and a failure there returns at once; the other texts are
// NULL when empty, and a failure of one still lets the rest be filled.
int MakeVLMXLabel(VLMXLabel* record, const CSCMEnhancedLabel* label);

// actionBranch and actionVersion come from the events that name another branch: added to a
// branch (version 1), added from a branch, rebased, promoted from or to a branch and rolled
// back (the branch version's value); NULL and 0 for every other event. Stops at the first
// text that fails.
int MakeFileHistoryItem(FileHistoryItem* record, const CSCMEvent* event);

// The comments are NULL when empty; the other texts are copied even when empty. Stops at the
// first text that fails.
int MakeCheckoutInfo(CheckoutInfo* record, const CSCMCheckoutInfo* checkout);

// A file that is neither shared nor a share base leaves the record untouched and answers 0.
// Otherwise the record is written whole, its size field included: the base share (NULL for
// the base itself and when the file names none) and every share path.
int MakeShareInfo(ShareInfo* record, const CRepositoryFile* file);

// Repository, name and the operation's name are copied even when empty, the options' comment
// only when it is not; the version counts only for adds and check-ins. Stops at the first text
// that fails.
int MakeChangelistFile(ChangelistFile* record, const CSCMChangelistEvent* event);

// The four texts are NULL when empty and each is tried whatever became of the others. Only
// when all of them were copied come the id and the files, one ChangelistFile per recorded
// operation in order (a failed one ends the list; the slots after it stay NULL).
int MakeChangelist(Changelist* record, const CSCMChangelist* changelist);
