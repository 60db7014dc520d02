// The services of the command base that many commands share: working-directory resolution,
// repository lookups, server options, the issue-tracker connection and login, local file
// states, text wrapping and cloaked repositories.

#include <sys/stat.h>

#include <iterator>
#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/HiddenFileFormat.h"
#include "commands/workdir/PathResolution.h"
#include "commands/workdir/RecordedContent.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "messages/IssueTrackerLinkMessages.h"
#include "messages/MainlineMessages.h"
#include "messages/PasswordField.h"
#include "messages/PropertyMessages.h"
#include "messages/RepositoryIdMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMOptions.h"
#include "model/CSCMQMDatabaseConfiguration.h"

namespace {

// The lookup failures after which a repository that moved is followed by its id.
constexpr uint8_t kMovedStatuses[] = {cmdstat::kInvalidRepository, cmdstat::kRecordNotFound,
                                      cmdstat::kInvalidBranch};

// The comparison mode that compares contents when the times differ.
constexpr int32_t kCompareContents = 1;

// WrapText: a line breaks at or before this column, else at the first break byte after it.
constexpr uint32_t kWrapColumn = 78;
// A line feed within this many bytes ends the line as it is.
constexpr uint32_t kWrapWidth = 80;

struct StateWord {
    int32_t state;
    const char* word;
};
// The first row doubles as the fallback of LocalFileStatusText, so it has to stay the unknown
// state. Both changed states share the word "modified", so the word does not tell whether the
// content was compared.
constexpr StateWord kStateWords[] = {
    {kLocalFileUnknown, "unknown status"},
    {kLocalFileCurrent, "current"},
    {kLocalFileTimeChanged, "modified"},
    {kLocalFileContentChanged, "modified"},
    {kLocalFileOld, "old"},
    {kLocalFileMissing, "missing"},
    {kLocalFileOldAndChanged, "old,modified"},
};

// Gives null for an empty answer as well as for one of another type. The pointer still belongs to
// the answer and is good only as long as the answer lives.
template <class T>
T* AnswerAs(const std::unique_ptr<CQMRequestResponse>& answer) {
    return dynamic_cast<T*>(answer.get());
}

bool IsMovedStatus(uint8_t status) {
    for (uint8_t s : kMovedStatuses) {
        if (s == status) return true;
    }
    return false;
}

CQMString WithoutTrailingSlash(const CQMString& path) {
    CQMString out(path);
    // The length test keeps the root: "/work/" becomes "/work", but "/" stays "/".
    while (out.GetLength() > 1 && out.GetText()[out.GetLength() - 1] == '/') {
        out.TruncateToBytes(out.GetLength() - 1);
    }
    return out;
}

bool IsBreakByte(char c) {
    return c == ' ' || c == '/' || c == '\\';
}

// Sends the request; a failure puts the status on the command and appends the send's text.
bool SendRecordingFailure(CSCMCLICommand& command, CQMRequest& request,
                          std::unique_ptr<CQMRequestResponse>& answer) {
    // Success says only that the send went through; callers still check the answer's type with
    // AnswerAs before they use it.
    CQMString sendError;
    uint8_t status = 0;
    if (CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &answer, &status)) {
        return true;
    }
    command.errorCode = status;
    command.errorText.AppendString(&sendError);
    return false;
}

}  // namespace

// Built and destroyed here, where the cached hidden file's class is complete (the file list's
// header, which the rest of the base needs, cannot be included beside it).
CSCMCLICommand::CSCMCLICommand() = default;

CSCMCLICommand::~CSCMCLICommand() {
    WipePassword(password);
}

bool CSCMCLICommand::ResolveWorkingDirectory(const CQMString& repositoryIn,
                                             const CQMString& branchIn) {
    CSCMClientHiddenFile hiddenFile;
    CQMString repository(repositoryIn);
    CQMString branch(branchIn);
    CQMString uuid;
    uint32_t id = kNoRepositoryId;
    // The UUID and id are read only when a value is missing. When the caller names both repository
    // and branch they stay unset, and the lookup below is not followed by a search for a moved
    // repository.
    if (repository.IsEmpty() || branch.IsEmpty()) {
        CQMString storedBranch;
        CQMString storedRepository;
        hiddenFile.ReadHeader(storedBranch, storedRepository, uuid, id);
        if (repository.IsEmpty()) repository.Assign(storedRepository);
        if (branch.IsEmpty()) branch.Assign(storedBranch);
    }

    CQMString workingDirectory;
    CQMString serverText;
    uint8_t status = 0;
    bool found = LookupRepository(repository, branch, workingDirectory, serverText, status);
    // Other failures would not be cured by a new path, so they are reported as they are. The id
    // lookup works on its own strings and status, so if it fails, the first lookup's reason is the
    // one reported.
    if (!found && IsMovedStatus(status) && !uuid.IsEmpty() && id != kNoRepositoryId) {
        CQMString movedBranch;
        CQMString movedRepository;
        // A second lookup is worth sending only if the server names another place. If branch and
        // path differ at most in case, it would repeat the question that has just failed.
        if (GetPathFromId(uuid, id, movedBranch, movedRepository) &&
            (movedBranch.Compare(branch, true) != 0 ||
             movedRepository.Compare(repository, true) != 0)) {
            branch.Assign(movedBranch);
            repository.Assign(movedRepository);
            // The header is updated before the second lookup, so it names the new place even if
            // that lookup fails. The lookup then overwrites status and serverText, and a failure
            // reported below is the second one.
            hiddenFile.CheckAndUpdateHeader(branch, repository, uuid, id);
            found = LookupRepository(repository, branch, workingDirectory, serverText, status);
        }
    }

    if (!found) {
        errorCode = status;
        errorText.AppendString(&serverText);
        return false;
    }
    // The server records the directory as a local path of this machine; local paths compare
    // exactly. A repository without a working directory for the user is a mismatch too.
    CQMString current;
    // Trailing slashes are ignored on both sides, so "/work/" and "/work" match. If the current
    // directory cannot be read, this also ends in the mismatch text.
    if (!workingDirectory.IsEmpty() && GetCurrentDirectoryText(current) &&
        WithoutTrailingSlash(workingDirectory) == WithoutTrailingSlash(current)) {
        return true;
    }
    errorText.AppendUtf8("Current directory is not defined as the working directory for ");
    errorText.AppendString(&branch);
    errorText.AppendUtf8("::");
    errorText.AppendString(&repository);
    errorText.AppendUtf8(" for user ");
    errorText.AppendString(&userName);
    errorText.AppendUtf8(".\n");
    return false;
}

bool CSCMCLICommand::LookupRepository(const CQMString& repositoryPath, const CQMString& branch,
                                      CQMString& workingDirectory, CQMString& serverText,
                                      uint8_t& status) {
    // The results are cleared first because ResolveWorkingDirectory calls twice with the same
    // strings, and nothing from the first answer may survive into the second.
    workingDirectory.Clear();
    serverText.Clear();
    status = 0;
    CSCMRequestProperty request;
    request.SetRepositoryPath(repositoryPath);
    request.branch.Assign(branch);
    std::unique_ptr<CQMRequestResponse> answer;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, serverText, request, &answer, &status)) {
        return false;
    }
    // A status without the error flag is still the server's refusal: nothing was found.
    if (answer && answer->cmdStat != cmdstat::kOk) {
        status = answer->cmdStat;
        serverText.Assign(answer->messageText);
        if (serverText.IsEmpty()) CSCMCLIApp::Instance().GetCmdStatText(status, serverText);
        return false;
    }
    // An answer of another type still counts as found but leaves the directory empty, which
    // ResolveWorkingDirectory treats as a mismatch.
    if (auto* properties = AnswerAs<CSCMRequestPropertyResp>(answer)) {
        workingDirectory.Assign(properties->workingDirectory);
    }
    return true;
}

bool CSCMCLICommand::GetPathFromId(const CQMString& uuid, uint32_t id, CQMString& branch,
                                   CQMString& repositoryPath) {
    // This test comes before the clearing, so the caller's strings are untouched when nothing is
    // sent. Once a request is made they are emptied, and they are filled only from an accepted
    // answer.
    if (uuid.IsEmpty() || id == kNoRepositoryId) return false;
    branch.Clear();
    repositoryPath.Clear();
    CSCMRequestGetPathFromID request(uuid, id);
    CQMString ignored;
    std::unique_ptr<CQMRequestResponse> answer;
    if (!CSCMCLIApp::Instance().SendRequest(nullptr, ignored, request, &answer, nullptr)) {
        return false;
    }
    auto* path = AnswerAs<CSCMRequestGetPathFromIDResp>(answer);
    // The path becomes the working directory's recorded repository: one that climbs out of
    // its mainline is refused.
    if (!path || path->branch.IsEmpty() || path->repositoryPath.IsEmpty() ||
        HasParentComponent(path->repositoryPath)) {
        return false;
    }
    branch.Assign(path->branch);
    repositoryPath.Assign(path->repositoryPath);
    return true;
}

CSCMOptions* CSCMCLICommand::GetSCMOptions() {
    // A failed fetch leaves the pointer null, so the next call asks the server again.
    if (!serverOptions) FetchSCMOptions();
    return serverOptions.get();
}

bool CSCMCLICommand::FetchSCMOptions() {
    CSCMRequestGetSCMOptions request;
    CQMString ignored;
    uint8_t status = 0;
    std::unique_ptr<CQMRequestResponse> answer;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(nullptr, ignored, request, &answer, &status);
    auto* options = sent ? AnswerAs<CSCMRequestGetSCMOptionsResp>(answer) : nullptr;
    // The options are taken out of the answer because the answer is destroyed when this method
    // returns.
    std::unique_ptr<CSCMOptions> taken = options ? options->options.Release() : nullptr;
    if (!taken) {
        // An answer without options carries status 0: the code stays as it was rather than
        // reporting the failure as success.
        if (status != 0) errorCode = status;
        return false;
    }
    // The old options are replaced only after a successful fetch, so a failed refresh keeps them.
    // A success destroys them, and with them the object behind a pointer obtained earlier from
    // GetSCMOptions.
    serverOptions = std::move(taken);
    return true;
}

bool CSCMCLICommand::FindIssueTrackerConnection(const CQMString& name,
                                                CSCMQMDatabaseConfiguration& out) {
    CSCMRequestFetchQMDatabaseConfigurationList request;
    std::unique_ptr<CQMRequestResponse> answer;
    if (!SendRecordingFailure(*this, request, answer)) return false;
    auto* list = AnswerAs<CSCMRequestFetchQMDatabaseConfigurationListResp>(answer);
    // An answer of another type or one without a list skips the loop and ends in the "cannot find"
    // text, with errorCode left as it was.
    const CSCMQMDatabaseConfigurationList* connections = list ? list->connections.Get() : nullptr;
    for (uint32_t i = 1; connections && i <= connections->GetCount(); ++i) {
        const CSCMQMDatabaseConfiguration* connection = connections->GetAt(i);
        if (!connection) continue;
        const CQMString& candidate = connection->GetConnectionName();
        if ((candidate.IsEmpty() && name.IsEmpty()) || candidate.Compare(name, true) == 0) {
            // The first match wins. It is copied because the list goes away with the answer.
            out.CopyFrom(*connection);
            return true;
        }
    }
    errorText.AppendUtf8("cannot find the Quillmark connection record.\n");
    return false;
}

bool CSCMCLICommand::FindIssueTrackerLogin(CQMString& loginName, CQMString& loginPassword) {
    CSCMRequestGetUserSummaryList request;
    request.userName.Assign(userName);
    std::unique_ptr<CQMRequestResponse> answer;
    if (!SendRecordingFailure(*this, request, answer)) return false;
    auto* summary = AnswerAs<CSCMRequestGetUserSummaryListResp>(answer);
    const CSCMUserDetailList* users = summary ? summary->users.Get() : nullptr;
    // Exactly one record is accepted: with none there is no login, and with several it would be
    // unclear whose login to take.
    const CSCMUserDetail* user = users && users->GetCount() == 1 ? users->UserAt(1) : nullptr;
    if (!user) {
        errorText.AppendUtf8("cannot find the user's Quillmark login information.\n");
        return false;
    }
    loginName.Assign(user->trackerLoginName);
    // What the caller's string held is wiped before it is overwritten, as in SetPassword. Both
    // output strings stay untouched on the failure paths above.
    WipePassword(loginPassword);
    loginPassword.Assign(user->trackerPassword);
    return true;
}

int32_t CSCMCLICommand::GetLocalFileState(int32_t mode, const CQMString& pathIn,
                                          const CQMString& serverVersion) {
    if (pathIn.IsEmpty()) return kLocalFileUnknown;
    CQMString path(pathIn);
    path.ReplaceChar('\\', '/');
    CQMString directory;
    CQMString name(path);
    uint32_t slash = 0;
    if (path.FindLastChar('/', &slash)) {
        // "src/a.c" splits into "src" and "a.c". For "/a.c" the slash is at 0, and a length of 1
        // keeps "/" as the directory. A path without a slash leaves the directory empty and the
        // name whole.
        directory.SetFromUtf8(path.GetText(), slash == 0 ? 1 : slash);
        name.SetFromUtf8Text(path.GetText() + slash + 1);
    }
    // Each directory is answered from its own hidden file: a cache of another directory
    // would give the entries of other files.
    CachedHiddenFileFor(directory);
    struct stat record;
    // The disk is checked before the entry, so a file that is neither on disk nor recorded counts
    // as missing, not as unknown.
    if (!GetPathStat(path, 'f', &record)) return kLocalFileMissing;

    uint32_t checksum = 0;
    COVDateTime recordedTime;
    CQMString recordedVersion;
    if (!cachedHiddenFile->FindRecord(name) ||
        !cachedHiddenFile->GetFileEntry(name, checksum, &recordedTime, &recordedVersion, nullptr)) {
        return kLocalFileUnknown;
    }
    // Versions differ only when both are known; an empty one on either side never makes the file
    // old.
    const bool versionDiffers = !recordedVersion.IsEmpty() && !serverVersion.IsEmpty() &&
                                !(recordedVersion == serverVersion);
    const int32_t unchanged = versionDiffers ? kLocalFileOld : kLocalFileCurrent;
    const int32_t changed = versionDiffers ? kLocalFileOldAndChanged : kLocalFileContentChanged;
    COVDateTime fileTime;
    // The times are compared in the seconds form of the hidden file, so both sides go through the
    // same conversion. An unreadable file time counts as different.
    const bool sameTime = GetFileModificationTime(path, fileTime) &&
                          HiddenFileSeconds(fileTime) == HiddenFileSeconds(recordedTime);
    // Only the content proves a copy unchanged; by time alone a copy is at most "changed".
    if (sameTime || mode == kCompareContents) {
        return MatchesRecordedContent(path, checksum) ? unchanged : changed;
    }
    return versionDiffers ? kLocalFileOldAndChanged : kLocalFileTimeChanged;
}

// The returned reference holds until a call names another directory, because that call destroys
// the object behind it. GetLocalFileState makes such calls too.
CSCMCachedClientHiddenFile& CSCMCLICommand::CachedHiddenFileFor(const CQMString& directory) {
    if (cachedHiddenFile && cachedHiddenFile->IsForDirectory(directory)) return *cachedHiddenFile;
    // The result can be ignored here: a failure is remembered in hiddenFileWriteFailed, and every
    // later FlushHiddenFile returns false.
    FlushHiddenFile();
    cachedHiddenFile = std::make_unique<CSCMCachedClientHiddenFile>(directory);
    if (holdHiddenFileWrites) cachedHiddenFile->HoldWrites();
    return *cachedHiddenFile;
}

bool CSCMCLICommand::FlushHiddenFile() {
    if (cachedHiddenFile && !cachedHiddenFile->Flush()) {
        errorText.AppendUtf8(cachedHiddenFile->GetErrorText());
        errorText.AppendUtf8("\n");
        // The flag is not reset here, so a later successful write does not hide an earlier failed
        // one.
        hiddenFileWriteFailed = true;
    }
    return !hiddenFileWriteFailed;
}

void CSCMCLICommand::LocalFileStatusText(const CQMString& directory, const CQMString& name,
                                         int32_t mode, const CQMString& serverVersion,
                                         CQMString& out) {
    CQMString path(directory);
    // "src" and "a.c" give "src/a.c"; an empty directory gives the bare name, without a leading
    // slash that would point to the root.
    if (!path.IsEmpty() && path.GetText()[path.GetLength() - 1] != '/') path.AppendUtf8("/");
    path.AppendString(&name);
    const int32_t state = GetLocalFileState(mode, path, serverVersion);
    // The fallback word is set first, so a state without a row in the table still gets a text.
    out.SetFromUtf8Text(kStateWords[0].word);
    for (const StateWord& entry : kStateWords) {
        if (entry.state == state) out.SetFromUtf8Text(entry.word);
    }
}

void CSCMCLICommand::WrapText(const CQMString& source, CQMString& destination) const {
    const char* text = source.GetText();
    const uint32_t n = source.GetLength();
    uint32_t pos = 0;
    while (pos < n) {
        // Looks for a line feed at offsets 0 to 79 from pos. A line that already ends within the
        // width is copied as it stands, without looking for a break.
        uint32_t lineFeed = pos;
        while (lineFeed < n && lineFeed < pos + kWrapWidth && text[lineFeed] != '\n') ++lineFeed;
        if (lineFeed < n && lineFeed < pos + kWrapWidth) {
            // The line feed and the byte after it go together (when there is one).
            const uint32_t end = lineFeed + 2 < n ? lineFeed + 2 : n;
            // For "a\nbc" the feed is at 1 and end is 3: "a\nb" is copied and the next round
            // starts at "c".
            destination.AppendUtf8Bytes(text + pos, int32_t(end - pos));
            pos = end;
            continue;
        }
        // At most 78 bytes are left and fit on one line, so they are copied without a line feed at
        // the end. Past this test, pos + kWrapColumn is below n, which keeps the search below
        // inside the text.
        if (pos + kWrapColumn >= n) {
            destination.AppendUtf8Bytes(text + pos, int32_t(n - pos));
            return;
        }
        // The value n stands for "no break found". The backward search stops before pos itself, so
        // a line gets at least one byte and the loop moves on. With blanks at 70 and 85 in a
        // 100-byte text, the cut is at 70 and the next line starts at 71.
        uint32_t cut = n;
        for (uint32_t k = pos + kWrapColumn; k > pos; --k) {
            if (IsBreakByte(text[k])) {
                cut = k;
                break;
            }
        }
        // The first 78 columns hold no usable break, so the line runs on to the next one instead
        // of splitting a word. If there is none, cut stays n: the whole rest is copied with a line
        // feed, and pos becomes n + 1, which ends the loop.
        if (cut == n) {
            for (uint32_t k = pos + kWrapColumn + 1; k < n; ++k) {
                if (IsBreakByte(text[k])) {
                    cut = k;
                    break;
                }
            }
        }
        destination.AppendUtf8Bytes(text + pos, int32_t(cut - pos));
        destination.AppendUtf8("\n");
        pos = cut + 1;
    }
}
