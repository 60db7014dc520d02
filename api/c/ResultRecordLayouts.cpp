// The layouts of the public records on 64-bit Linux, as the Java and managed bindings read
// them: natural alignment, fields in declaration order. A change of the header that moves a
// field stops the build here instead of garbling what a binding reads.

#include <cstddef>
#include <cstdint>

#include "api/c/vlmx.h"

#if UINTPTR_MAX == UINT64_MAX

#define VLMX_AT(Record, field, offset) static_assert(offsetof(Record, field) == (offset))

static_assert(sizeof(VLMXContext) == 40);
VLMX_AT(VLMXContext, cookie, 4);
VLMX_AT(VLMXContext, mainline, 8);
VLMX_AT(VLMXContext, branch, 16);
VLMX_AT(VLMXContext, statusCallback, 24);
VLMX_AT(VLMXContext, callbackData, 32);

static_assert(sizeof(VLMXFile) == 88);
VLMX_AT(VLMXFile, branch, 8);
VLMX_AT(VLMXFile, repository, 16);
VLMX_AT(VLMXFile, name, 24);
VLMX_AT(VLMXFile, version, 32);
VLMX_AT(VLMXFile, lastModified, 40);
VLMX_AT(VLMXFile, lastCheckedIn, 48);
VLMX_AT(VLMXFile, fileSize, 56);
VLMX_AT(VLMXFile, expandKeywords, 60);
VLMX_AT(VLMXFile, fileType, 64);
VLMX_AT(VLMXFile, state, 72);
VLMX_AT(VLMXFile, isShared, 80);

static_assert(sizeof(VLMXRepo) == 48);
VLMX_AT(VLMXRepo, branch, 8);
VLMX_AT(VLMXRepo, repository, 16);
VLMX_AT(VLMXRepo, comment, 24);
VLMX_AT(VLMXRepo, totalFiles, 32);
VLMX_AT(VLMXRepo, removedFiles, 36);
VLMX_AT(VLMXRepo, totalSubRepos, 40);
VLMX_AT(VLMXRepo, removedSubRepos, 44);

static_assert(sizeof(VLMXBranch) == 56);
VLMX_AT(VLMXBranch, name, 8);
VLMX_AT(VLMXBranch, isMainline, 16);
VLMX_AT(VLMXBranch, branchType, 20);
VLMX_AT(VLMXBranch, active, 24);
VLMX_AT(VLMXBranch, cachedOnDemand, 28);
VLMX_AT(VLMXBranch, frozen, 32);
VLMX_AT(VLMXBranch, hidden, 36);
VLMX_AT(VLMXBranch, removed, 40);
VLMX_AT(VLMXBranch, owner, 48);

static_assert(sizeof(VLMXLabel) == 56);
VLMX_AT(VLMXLabel, name, 8);
VLMX_AT(VLMXLabel, branchName, 16);
VLMX_AT(VLMXLabel, description, 24);
VLMX_AT(VLMXLabel, created, 32);
VLMX_AT(VLMXLabel, owner, 40);
VLMX_AT(VLMXLabel, hidden, 48);
VLMX_AT(VLMXLabel, global, 52);

static_assert(sizeof(ChangelistFile) == 48);
VLMX_AT(ChangelistFile, repository, 8);
VLMX_AT(ChangelistFile, name, 16);
VLMX_AT(ChangelistFile, version, 24);
VLMX_AT(ChangelistFile, action, 32);
VLMX_AT(ChangelistFile, comment, 40);

static_assert(sizeof(Changelist) == 72);
VLMX_AT(Changelist, name, 8);
VLMX_AT(Changelist, branchName, 16);
VLMX_AT(Changelist, changelistID, 24);
VLMX_AT(Changelist, files, 32);
VLMX_AT(Changelist, fileCount, 40);
VLMX_AT(Changelist, timestamp, 48);
VLMX_AT(Changelist, username, 56);
VLMX_AT(Changelist, computer, 64);

static_assert(sizeof(CheckoutInfo) == 56);
VLMX_AT(CheckoutInfo, username, 8);
VLMX_AT(CheckoutInfo, checkoutTime, 16);
VLMX_AT(CheckoutInfo, location, 24);
VLMX_AT(CheckoutInfo, computer, 32);
VLMX_AT(CheckoutInfo, version, 40);
VLMX_AT(CheckoutInfo, exclusive, 44);
VLMX_AT(CheckoutInfo, comments, 48);

static_assert(sizeof(FileHistoryItem) == 56);
VLMX_AT(FileHistoryItem, action, 4);
VLMX_AT(FileHistoryItem, actionBranch, 8);
VLMX_AT(FileHistoryItem, actionVersion, 16);
VLMX_AT(FileHistoryItem, username, 24);
VLMX_AT(FileHistoryItem, version, 32);
VLMX_AT(FileHistoryItem, timestamp, 40);
VLMX_AT(FileHistoryItem, comment, 48);

static_assert(sizeof(ShareInfo) == 32);
VLMX_AT(ShareInfo, isBase, 4);
VLMX_AT(ShareInfo, baseShare, 8);
VLMX_AT(ShareInfo, sharedFiles, 16);
VLMX_AT(ShareInfo, sharedFileCount, 24);

static_assert(sizeof(CheckoutOptions) == 16);
VLMX_AT(CheckoutOptions, exclusive, 4);
VLMX_AT(CheckoutOptions, timestampType, 8);
VLMX_AT(CheckoutOptions, version, 12);

static_assert(sizeof(CheckinOptions) == 24);
VLMX_AT(CheckinOptions, forceWithoutMerge, 4);
VLMX_AT(CheckinOptions, keepCheckedOut, 8);
VLMX_AT(CheckinOptions, updateVersionIfNoChanges, 12);
VLMX_AT(CheckinOptions, label, 16);

#undef VLMX_AT

#endif
