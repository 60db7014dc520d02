#pragma once
// The undo check-out command ("uncheckout", "uco"): cancels check-outs on the server and then
// puts the latest or the original version in the working directory, or leaves the working
// files. Per item it lists the checked-out files, sends the undo requests in bundles, and for
// the files that need a new copy a bundle of get-file requests right after.
//
// What the server sends is not trusted: a listed name must be one local path component, a
// repository path with a ".." component is refused, and a working directory the server
// records must be an absolute path without "..". A working copy the user changed is replaced
// only after a yes on the console (end of input: no); the undo on the server still happens.

#include <cstdint>
#include <memory>

#include "commands/CSCMCLIFileBundle.h"
#include "commands/CSCMCLIFileCommand.h"
#include "core/text/CQMStringList.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/GetFileMessages.h"

class CSCMFileListObj;

class CSCMCLIUncheckout : public CSCMCLIFileCommand {
public:
    // The undo bundle is sent when it holds this many requests.
    static constexpr uint32_t kBundleRequests = 30;

    enum LocalFileMode : uint32_t { kOriginal = 0, kLatest = 1, kLeave = 2 };

    CSCMCLIUncheckout();
    ~CSCMCLIUncheckout() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMStringList m_Items;
    CQMString m_Branch;
    CQMString m_Repository;
    uint8_t m_Recursive = 0;
    uint32_t m_LocalFileMode = kLatest;
    uint8_t m_Quiet = 0;
    uint8_t m_NoPrompt = 0;
    CQMString m_LastRepository;

private:
    // Per undo request, and per get-file request of the new copies: the file's repository and
    // branch (for a refusal's report), its working directory (empty: none), the server's
    // version, the working file.
    struct UndoNote {
        CQMString repository;
        CQMString branch;
        CQMString directory;
        CQMString version;
        CQMString localPath;
    };
    using UndoBundle = CSCMCLIFileBundle<UndoNote>;
    using GetBundle = CSCMCLIFileBundle<UndoNote, CSCMRequestGetFileResp>;

    // The answers to the question about a file checked out to another location.
    enum class Answer { kYes, kNo, kCancel };

    bool UndoItem(const CQMString& item);
    Answer AskOtherLocation(const CQMString& file, const CQMString& checkedOutTo,
                            const CQMString& current);
    bool AddUndo(const CSCMFileListObj& entry, const CQMString& directory);
    // Sends the pending undo bundle, then the get-file bundle it made; false when a request or
    // a file failed (each reported).
    bool SendBundles();
    // After the server undid the check-out: the new copy the working file needs, if any.
    bool TakeUndo(const CSCMRequestUncheckoutFile& request, UndoNote& note);
    // Puts a received copy in place.
    bool PlaceCopy(CSCMRequestGetFileResp& answer, const UndoNote& note);
    // Whether the working copy may be given up for a new one: it is missing, known unchanged,
    // or the user says yes.
    bool MayReplace(const CQMString& localPath, bool listed, uint32_t recordedCrc);

    ListBranch m_RequestBranch;
    std::unique_ptr<UndoBundle> m_UndoBundle;
    std::unique_ptr<GetBundle> m_GetBundle;
    bool m_KeepAsking = true;
    Answer m_Answer = Answer::kNo;
};
