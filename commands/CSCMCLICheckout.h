#pragma once
// The checkout command ("checkout", "co"): checks the files of a repository on a branch out of
// the server into a local directory. Per item it asks for the file list, sends check-out
// requests in bundles (naming the version the client holds when its copy is current, so the
// server sends no body), puts each received file in place, writable, with its time, and
// records it in the directory's hidden file; with a changelist, each check-out is recorded as a
// pending check-in there.
//
// What the server sends is not trusted: a listed name must be one local path component and a
// repository path with a ".." component is refused; both are per-file errors, the others go
// on, and the command fails in the end. A local file the user changed or made writable is
// replaced only after the writable-file action says yes.

#include <cstdint>
#include <memory>
#include <vector>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMStringList.h"
#include "core/time/COVDateTime.h"
#include "messages/GetFileMessages.h"

class CSCMFileListObj;

class CSCMCLICheckout : public CSCMCLIFileCommand {
public:
    // The bundle is sent when it holds this many requests or its files exceed the byte limit.
    static constexpr uint32_t kBundleRequests = 45;
    static constexpr uint32_t kBundleBytes = 6000000;
    // The one byte of a check-out bundle's byte list, as the server expects it.
    static constexpr uint8_t kBundleByte = 0x34;
    static constexpr uint32_t kNoChangelist = 0xFFFFFFFFu;

    CSCMCLICheckout();
    ~CSCMCLICheckout() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;
    uint32_t m_LocalFileTime = kCurrentTime;
    CQMString m_Comment;
    uint8_t m_Exclusive = 0;
    CQMString m_Version;
    uint8_t m_Quiet = 0;
    uint32_t m_WritableFileAction = kPrompt;
    uint8_t m_Force = 0;
    CQMString m_ChangelistName;
    uint32_t m_ChangelistId = 0;
    CQMString m_LastRepository;
    CQMString m_LocalDirectory;

private:
    // Per check-out request: where its file goes.
    struct CheckoutNote {
        CQMString repository;  // the file's repository and branch, for a refusal's report
        CQMString branch;
        CQMString localPath;
        bool linked = false;  // put in place already, where no file was
    };
    using CheckoutBundle = CSCMCLIFileBundle<CheckoutNote, CSCMRequestCheckoutFileResp>;
    // The state of one Execute.
    struct Run {
        int32_t comparisonMode = 0;
        uint32_t changelistId = kNoChangelist;
        ListBranch branch;
        CQMString target;         // where the files of the current repository go
        bool haveTarget = false;  // false: the entries up to the next repository are passed over
        bool repositoryTaken = false;
        std::unique_ptr<CheckoutBundle> bundle;
        // An entry was refused: the others go on, and the command fails in the end.
        bool entryFailed = false;
    };

    bool FindChangelist(Run& run);
    bool CheckOutItem(Run& run, const CQMString& item);
    bool HandleRepositoryEntry(Run& run, const CQMString& baseRepository, const CQMString& uuid,
                               const CSCMFileListObj& entry);
    bool AddToBundle(Run& run, const CSCMFileListObj& entry, const CQMString& localPath);
    // The per-file line of the output.
    void ShowFile(const CQMString& repository, const CQMString& localPath);
    // Records the check-out of one file as a pending check-in in the changelist, with the
    // local file's time as it was before the check-out placed it.
    bool AddToChangelist(const Run& run, const CSCMRequestCheckoutFile& request,
                         const CQMString& localPath, const COVDateTime& modified);
    // Puts one answer's file in place (or keeps the local copy) and records it; false with a
    // reason appended.
    bool PlaceAnswer(const Run& run, CSCMRequestCheckoutFileResp& answer, const CheckoutNote& note);
    // The first step of placing, on a thread of its own: a received file that can be recorded
    // and has no local file yet is linked into place.
    static void LinkAnswer(CSCMRequestCheckoutFileResp& answer, CheckoutNote& note);
};
