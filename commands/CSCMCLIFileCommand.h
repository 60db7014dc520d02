#pragma once
// The base of the per-file commands: get, checkout, checkin, uncheckout, add, rm, restore and
// commitchangelist derive from it. It owns what they do the same way:
// - the item loop (ForEachItem): every item in turn, the result the AND of all of them;
// - the file list of one item (StartItemList, then the command's own request fields, then
//   SendItemList): the list request's common part (repository path and name from the item,
//   the branch settled once per run), the exchange and its failure report, duplicates (when
//   asked) and the cloaked repositories dropped; an item the list does not hold
//   (ListsNoSuchItem) and the cut of a list to the one file an item names (KeepOnlyNamedFile);
// - the states of a local copy that count as modified (IsModifiedState) and the client
//   settings they read (NumberSetting, ComparisonModeSetting, ProxyCompressSetting);
// - the option values they share (writable-file action, local file time).
// The bundles of per-file requests go through CSCMCLIFileBundle.h. A command says which
// requests it sends and what it does with each answer, never how they travel.

#include <cstdint>
#include <functional>
#include <memory>

#include "commands/CSCMCLICommand.h"
#include "messages/FileListMessages.h"

class CQMStringList;
class CSCMFileList;
class HeldFileList;

class CSCMCLIFileCommand : public CSCMCLICommand {
public:
    // What happens to a writable or changed local copy the server's file would replace.
    enum WritableFileAction : uint32_t { kPrompt = 0, kReplace = 1, kSkip = 2 };
    // The time a placed file gets: now, the file's modification time, its check-in time.
    enum LocalFileTime : uint32_t { kCurrentTime = 0, kModifyTime = 1, kCheckinTime = 2 };

    // True for the states of a copy that differs from what its hidden-file entry records.
    static bool IsModifiedState(int32_t state);
    // The leading decimal digits of a client setting; 0 when it has none or is missing.
    static int32_t NumberSetting(const char* name);
    // The client setting that chooses how local copies are compared (0 by time, 1 by content).
    static int32_t ComparisonModeSetting();
    // The client setting that lets the connection to a proxy server compress, for the file
    // bodies an answer sends the client there for: on only for the exact text "true".
    static bool ProxyCompressSetting();

protected:
    // Runs each item (an empty text for a missing one). The result is the AND of the items;
    // stopAtFailure ends the walk at the first failing item, else every item runs and every
    // failure's text stays.
    bool ForEachItem(const CQMStringList& items, bool stopAtFailure,
                     const std::function<bool(const CQMString& item)>& each);

    // The branch of a run's file lists, settled at its first item.
    struct ListBranch {
        CQMString name;
        bool settled = false;
    };
    // One item's file list as the server sent it.
    struct ItemList {
        CSCMRequestGetFileList request;
        std::unique_ptr<CQMRequestResponse> reply;
        CSCMRequestGetFileListResp* answer = nullptr;
        // The command takes the entries in turn: the listing is read into held, its entries in
        // their wire form until taken, so that a long listing costs its bytes; else into list.
        bool walked = false;
        CSCMFileList* list = nullptr;  // not walked; null: the server listed nothing
        HeldFileList* held = nullptr;  // walked; null: the server listed nothing
        bool dropDuplicates = false;   // a file listed twice is kept once
    };
    // Fills the request's common part for the item (recursive flag, repository path and name,
    // the branch: the option, else the current directory's, else the item's mainline); false
    // with noRepositoryText appended when the item's repository cannot be found.
    bool StartItemList(const CQMString& item, const CQMString& repositoryOption,
                       const CQMString& branchOption, uint8_t recursive, ListBranch& branch,
                       const char* noRepositoryText, ItemList& out);
    // Sends the request; false after ReportListFailure. A list is kept with the cloaked
    // repositories removed.
    bool SendItemList(ItemList& list);
    // True when the item names one file (no wildcard) that the list holds neither as a file
    // nor as a repository: the server does not have it (or, for a list of checked-out files,
    // it is not checked out).
    bool ListsNoSuchItem(const ItemList& list) const;
    // For an item that names one file (no wildcard) and a list that holds a file of that name:
    // the list keeps only the files of that name and the repository entries that hold them.
    // The files let go are named, after the prefix, in the call's detail
    // (ReportLateFailure); nothing is done with them. A pattern's list, and that of an item
    // naming a repository, stay whole.
    void KeepOnlyNamedFile(ItemList& list, const char* prefix);
    // Fails the item the list does not hold: the code, its status text and the item's server
    // path in brackets.
    void ReportUnlistedItem(uint8_t code, const ItemList& list);
    // A failed list request: the code and the server's text for the repository and branch.
    virtual void ReportListFailure(uint8_t code, const CQMString& serverText,
                                   const CSCMRequestGetFileList& request);
};
