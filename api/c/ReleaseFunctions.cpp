// The release functions of what the library hands out: every block comes from the result
// allocator (calloc) or malloc, so each goes back with free. A record is touched only when its
// size field holds sizeof of its type; whatever else is passed is left alone rather than
// guessed at.

#include <cstdlib>

#include "api/c/vlmx.h"

namespace {

template <class Record>
bool HoldsOwnSize(const Record* record) {
    return record && record->size == sizeof(Record);
}

// Frees each text field and leaves it NULL, so that a caller-owned record released twice
// frees nothing twice.
template <class Record, class... Fields>
void ReleaseTexts(Record& record, Fields... fields) {
    ((std::free(record.*fields), record.*fields = nullptr), ...);
}

// Each of the count elements through release (which checks them itself), then the array.
template <class Record>
void ReleaseArray(Record** array, int32_t count, void (*release)(Record*)) {
    if (!array) return;
    for (int32_t i = 0; i < count; ++i) release(array[i]);
    std::free(array);
}

// The element of a file or repository list: its texts and the element itself.
void ReleaseFileElement(VLMXFile* file) {
    if (!HoldsOwnSize(file)) return;
    vlmx_free_file_props(file);
    std::free(file);
}

void ReleaseRepoElement(VLMXRepo* repo) {
    if (!HoldsOwnSize(repo)) return;
    vlmx_free_repo_props(repo);
    std::free(repo);
}

}  // namespace

extern "C" {

VLMX_API void vlmx_free_string(char* text) {
    std::free(text);
}

VLMX_API void vlmx_free_stringlist(char** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_string);
}

VLMX_API void vlmx_free_file_props(VLMXFile* file) {
    if (!HoldsOwnSize(file)) return;
    ReleaseTexts(*file, &VLMXFile::branch, &VLMXFile::repository, &VLMXFile::name,
                 &VLMXFile::state);
}

VLMX_API void vlmx_free_repo_props(VLMXRepo* repo) {
    if (!HoldsOwnSize(repo)) return;
    ReleaseTexts(*repo, &VLMXRepo::branch, &VLMXRepo::repository, &VLMXRepo::comment);
}

VLMX_API void vlmx_free_share_info(ShareInfo* shareInfo) {
    if (!HoldsOwnSize(shareInfo)) return;
    ReleaseTexts(*shareInfo, &ShareInfo::baseShare);
    vlmx_free_stringlist(shareInfo->sharedFiles, shareInfo->sharedFileCount);
    shareInfo->sharedFiles = nullptr;
    shareInfo->sharedFileCount = 0;
}

VLMX_API void vlmx_free_checkoutinfo(CheckoutInfo* checkoutInfo) {
    if (!HoldsOwnSize(checkoutInfo)) return;
    ReleaseTexts(*checkoutInfo, &CheckoutInfo::username, &CheckoutInfo::location,
                 &CheckoutInfo::computer, &CheckoutInfo::comments);
    std::free(checkoutInfo);
}

VLMX_API void vlmx_free_history_item(FileHistoryItem* item) {
    if (!HoldsOwnSize(item)) return;
    ReleaseTexts(*item, &FileHistoryItem::actionBranch, &FileHistoryItem::username,
                 &FileHistoryItem::comment);
    std::free(item);
}

VLMX_API void vlmx_free_changelist_file(ChangelistFile* file) {
    if (!HoldsOwnSize(file)) return;
    ReleaseTexts(*file, &ChangelistFile::repository, &ChangelistFile::name, &ChangelistFile::action,
                 &ChangelistFile::comment);
    std::free(file);
}

VLMX_API void vlmx_free_changelist(Changelist* changelist) {
    if (!HoldsOwnSize(changelist)) return;
    ReleaseTexts(*changelist, &Changelist::name, &Changelist::branchName, &Changelist::username,
                 &Changelist::computer);
    ReleaseArray(changelist->files, changelist->fileCount, vlmx_free_changelist_file);
    std::free(changelist);
}

VLMX_API void vlmx_free_label(VLMXLabel* label) {
    if (!HoldsOwnSize(label)) return;
    ReleaseTexts(*label, &VLMXLabel::name, &VLMXLabel::branchName, &VLMXLabel::description,
                 &VLMXLabel::owner);
    std::free(label);
}

VLMX_API void vlmx_free_branch(VLMXBranch* branch) {
    if (!HoldsOwnSize(branch)) return;
    ReleaseTexts(*branch, &VLMXBranch::name, &VLMXBranch::owner);
    std::free(branch);
}

VLMX_API void vlmx_free_file_propslist(VLMXFile** array, int32_t count) {
    ReleaseArray(array, count, ReleaseFileElement);
}

VLMX_API void vlmx_free_repo_propslist(VLMXRepo** array, int32_t count) {
    ReleaseArray(array, count, ReleaseRepoElement);
}

VLMX_API void vlmx_free_checkoutinfo_list(CheckoutInfo** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_checkoutinfo);
}

VLMX_API void vlmx_free_history_itemlist(FileHistoryItem** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_history_item);
}

VLMX_API void vlmx_free_changelist_list(Changelist** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_changelist);
}

VLMX_API void vlmx_free_labellist(VLMXLabel** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_label);
}

VLMX_API void vlmx_free_branchlist(VLMXBranch** array, int32_t count) {
    ReleaseArray(array, count, vlmx_free_branch);
}

}  // extern "C"
