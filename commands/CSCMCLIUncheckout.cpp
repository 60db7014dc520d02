#include "commands/CSCMCLIUncheckout.h"

#include <cstdio>
#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIBundleExchange.h"
#include "commands/CSCMCLIConsole.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMCachedClientHiddenFile.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/CQMBuffer.h"
#include "core/io/CQMFile.h"
#include "core/io/LocalFileSystem.h"
#include "messages/AddCheckinFileMessages.h"
#include "messages/FileListMessages.h"
#include "messages/GetCmdStatText.h"
#include "messages/GetFileMessages.h"
#include "model/CSCMFileList.h"

namespace {

constexpr const char* kPrefix = "uncheckout error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx uncheckout Item1 [Item2...] [-bBranch] [-flatest|-foriginal|-fleave] [-h] \n"
    " [-pRepository] [-q] [-r] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] \n"
    " [+u]\n\nShortcut command: uco\n";
constexpr const char* kDescription =
    "\nDescription:\nCancel a check out and discard changes to files in the working directory.\n\n"
    "Item: Files or repository to undo the check out for. Enter / to use the\n"
    "      repository in -p or the default working directory repository. Use quotes\n"
    "      in Unix if Item includes wildcard characters.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-f:   How to replace working files:\n"
    "       latest: Replace working files with the latest version.\n"
    "       original: Replace working directory files with the original version.\n"
    "       leave: Do not replace working directory files.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-q:   Use quiet mode. Do not display results after canceling a check out.\n"
    "-r:   Recursively undo check out for files if Item is a repository or the\n"
    "      file name includes wildcard characters.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";
constexpr const char* kQuestion =
    "The file %s is checked out to %s, \nbut you are undoing the checkout from %s. \n\n"
    "Continue with Undo Checkout? (Yes all(ya), Yes(y), No all(na), No(n), Cancel(c))";
constexpr size_t kQuestionLimit = 1024;

void AppendAll(CQMString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts) text.AppendUtf8(part);
}

// One answer line from the console, trimmed; false at the end of input.
bool ReadAnswer(std::string& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (CSCMCLIConsole::Current().ReadByte(c)) {
        any = true;
        if (c == '\n') break;
        line.push_back(c);
    }
    const size_t begin = line.find_first_not_of(" \t\r");
    const size_t end = line.find_last_not_of(" \t\r");
    line = begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
    for (char& ch : line) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return any;
}

}  // namespace

CSCMCLIUncheckout::CSCMCLIUncheckout() = default;
CSCMCLIUncheckout::~CSCMCLIUncheckout() = default;

bool CSCMCLIUncheckout::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto flag = [&](const CQMString& value, const char* name, uint8_t& out) {
        bool on = false;
        const bool ok = CSCMCLIParseUtils::CheckNoValue(value, name, errorText, on);
        if (ok) out = 1;
        return done(ok);
    };
    auto mode = [&](const CQMString& value) {
        static const struct {
            const char* word;
            uint32_t mode;
        } kModes[] = {{"latest", kLatest}, {"original", kOriginal}, {"leave", kLeave}};
        for (const auto& m : kModes) {
            if (value.CompareText(m.word, true) == 0) {
                m_LocalFileMode = m.mode;
                return Result::Accepted;
            }
        }
        errorText.AppendUtf8("Incorrect value to handle a local file.\n");
        return Result::Failed;
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'f':
                return mode(value);
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 'q':
                return flag(value, "quiet mode", m_Quiet);
            case 'r':
                return flag(value, "recursive", m_Recursive);
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        return CSCMCLIParseUtils::AddItemArgument(argument, errorText, m_Items);
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIUncheckout::Execute() {
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    m_KeepAsking = true;
    m_Answer = Answer::kNo;
    m_RequestBranch.Clear();
    // Every item is undone, and a failure of any of them fails the command.
    bool result = true;
    for (uint32_t k = 1; k <= m_Items.GetCount(); ++k) {
        const CQMString* item = m_Items.StringAt(k);
        CQMString bareName;
        CQMString repositoryPath;
        if (!item || !GetItemRepositoryPath(*item, m_Repository, bareName, repositoryPath)) {
            errorText.AppendUtf8("uncheckout error: Cannot find repository information.\n");
            return false;
        }
        result = UndoItem(*item) && result;
    }
    return result;
}

bool CSCMCLIUncheckout::UndoItem(const CQMString& item) {
    CSCMRequestGetFileList request;
    request.recursive = m_Recursive;
    request.field2 = 1;
    CQMString bareName;
    GetItemRepositoryPath(item, m_Repository, bareName, request.repositoryPath);
    request.itemName.Assign(bareName);
    if (m_RequestBranch.IsEmpty()) {
        GetDefaultBranch(m_Branch, m_RequestBranch);
        if (m_RequestBranch.IsEmpty()) GetMainlineFromPath(request.repositoryPath, m_RequestBranch);
    }
    request.branch.Assign(m_RequestBranch);
    request.checkedOutOnly = 1;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString sendError;
    const bool sent = CSCMCLIApp::Instance().SendRequest(nullptr, sendError, request, &reply, &code);
    errorText.Clear();
    outputText.Clear();
    if (!sent || !reply) {
        ReportError(code, sendError, request.repositoryPath, m_RequestBranch, CQMString());
        return false;
    }
    auto* answer = dynamic_cast<CSCMRequestGetFileListResp*>(reply.get());
    CSCMFileList* list = answer ? answer->fileList.Get() : nullptr;
    if (!list) return true;
    CSCMFileList::RemoveDuplicateEntries(*list);
    RemoveCloakedRepositories(*list, request.repositoryPath, m_RequestBranch);
    bool result = true;
    bool cancelled = false;
    CQMString directory;
    bool directoryUsable = false;
    for (uint32_t j = 1; !cancelled && j <= list->GetCount(); ++j) {
        const CSCMFileListObj* entry = list->Entry(j);
        if (!entry) continue;
        if (entry->IsSubRepository()) {
            directory.Assign(entry->checkoutLocation);
            directoryUsable = directory.IsEmpty() || IsUsableWorkingDirectory(directory);
            if (!directoryUsable) {
                AppendAll(errorText, {kPrefix, "The working directory the server records is not "
                                      "an absolute local path; its files are not undone [",
                                      entry->repositoryPath.GetText(), "]\n"});
                result = false;
            }
            FlushOutput();
            continue;
        }
        if (!directoryUsable) continue;
        if (!IsSingleLocalComponent(entry->name) || HasParentComponent(entry->repositoryPath)) {
            AppendAll(errorText, {kPrefix, "The server sent a file name that is not a single "
                                  "local name; the file is not undone [",
                                  entry->repositoryPath.GetText(), "]\n"});
            result = false;
            continue;
        }
        if (entry->locationMismatch) {
            if (m_KeepAsking) {
                const CQMString file = JoinLocal(entry->repositoryPath, entry->name);
                m_Answer = AskOtherLocation(file, entry->checkoutLocation, *entry->locationMismatch);
                if (m_Answer == Answer::kCancel) {
                    result = false;
                    cancelled = true;
                }
            }
            if (m_Answer != Answer::kYes) continue;
            if (entry->flags & kFileListShared) CSCMFileList::RemoveDuplicatesOf(j + 1, *list, entry);
        }
        AddUndo(*entry, directory);
        if (m_UncheckoutBundle->subRequests.size() >= kBundleRequests) {
            result = SendBundles() && result;
        }
        FlushOutput();
    }
    return SendBundles() && result;
}

CSCMCLIUncheckout::Answer CSCMCLIUncheckout::AskOtherLocation(const CQMString& file,
                                                              const CQMString& checkedOutTo,
                                                              const CQMString& current) {
    if (m_NoPrompt) {
        m_KeepAsking = false;
        return Answer::kYes;
    }
    char question[kQuestionLimit + 1];
    std::snprintf(question, sizeof question, kQuestion, file.GetText(), checkedOutTo.GetText(),
                  current.GetText());
    outputText.AppendUtf8(question);
    FlushOutput();
    static const struct {
        const char* word;
        Answer answer;
        bool stopAsking;
    } kAnswers[] = {{"ya", Answer::kYes, true}, {"y", Answer::kYes, false},
                    {"na", Answer::kNo, true},  {"n", Answer::kNo, false},
                    {"c", Answer::kCancel, true}};
    std::string line;
    // The end of input cancels: nothing more is asked and no further file is undone.
    while (ReadAnswer(line)) {
        for (const auto& a : kAnswers) {
            if (line == a.word) {
                if (a.stopAsking) m_KeepAsking = false;
                return a.answer;
            }
        }
    }
    m_KeepAsking = false;
    return Answer::kCancel;
}

void CSCMCLIUncheckout::AddUndo(const CSCMFileListObj& entry, const CQMString& directory) {
    auto undo = std::make_unique<CSCMRequestUncheckoutFile>();
    undo->firstText = JoinLocal(entry.repositoryPath, entry.name);
    undo->secondText.Assign(m_RequestBranch);
    if (!m_UncheckoutBundle) {
        m_UncheckoutBundle = std::make_unique<CSCMRequestBundledRequests>();
        m_UncheckoutDirectories.DeleteAll();
        m_UncheckoutVersions.DeleteAll();
    }
    if (undo->Prepare()) undo->MarkPrepared();
    m_UncheckoutBundle->AddSubRequest(std::move(undo));
    m_UncheckoutDirectories.AddText(directory.GetText());
    m_UncheckoutVersions.AddText(entry.version.GetText());
}

bool CSCMCLIUncheckout::SendBundles() {
    bool result = SendUndoBundle();
    return SendGetBundle() && result;
}

bool CSCMCLIUncheckout::MayReplace(const CQMString& localPath, bool listed, uint32_t recordedCrc) {
    if (!GetPathStat(localPath, 'f', nullptr)) return true;
    if (listed) {
        CQMFile local(&localPath);
        CQMBuffer work;
        if (local.ComputeCrc(0, &work, nullptr) == recordedCrc) return true;
    }
    // The copy was changed, or nothing says it was not: the user's work goes only after a yes.
    return CSCMCLIConsoleReaders::AskYesNo(kPrompt);
}

bool CSCMCLIUncheckout::SendUndoBundle() {
    if (!m_UncheckoutBundle) return true;
    const std::unique_ptr<CSCMRequestBundledRequests> bundle = std::move(m_UncheckoutBundle);
    std::unique_ptr<CQMRequestResponse> reply;
    CQMRequestBundledRequestResponse* answer = SendCommandBundle(*this, *bundle, reply);
    if (!answer) return false;
    bool result = true;
    for (size_t n = 0; n < bundle->subRequests.size(); ++n) {
        const auto* request = static_cast<const CSCMRequestUncheckoutFile*>(bundle->subRequests[n].get());
        const CQMString* directory = m_UncheckoutDirectories.StringAt(uint32_t(n + 1));
        const CQMString* version = m_UncheckoutVersions.StringAt(uint32_t(n + 1));
        auto* sub = dynamic_cast<CQMRequestResponse*>(answer->subResponses[n].get());
        if (!directory || !version) continue;
        const CQMString name = BareName(request->firstText);
        const CQMString repository = DirectoryPart(request->firstText);
        const CQMString localPath = JoinLocal(*directory, name);
        if (!m_Quiet) {
            if (repository.Compare(m_LastRepository, false) != 0 || m_LastRepository.IsEmpty()) {
                AppendAll(outputText, {"uncheck out from ", repository.GetText(), ":\n"});
                m_LastRepository.Assign(repository);
            }
            AppendAll(outputText, {"  ", localPath.GetText(), "\n"});
            FlushOutput();
        }
        if (!sub || sub->HasFlag(MessageFlags::Error)) {
            ReportSubAnswerFailure(*this, sub, repository, m_RequestBranch);
            result = false;
            continue;
        }
        // Without a working directory there is no working file to touch.
        if (m_LocalFileMode == kLeave || directory->IsEmpty()) continue;
        SetPathReadOnly(localPath);
        if (cachedHiddenFile && !cachedHiddenFile->IsForDirectory(*directory)) cachedHiddenFile.reset();
        if (!cachedHiddenFile) cachedHiddenFile = std::make_unique<CSCMCachedClientHiddenFile>(*directory);
        uint32_t recordedCrc = 0;
        CQMString recordedVersion;
        const bool listed =
            cachedHiddenFile->GetFileEntry(name, recordedCrc, nullptr, &recordedVersion, nullptr);
        if (listed && (m_LocalFileMode == kOriginal || recordedVersion == *version)) {
            CQMFile local(&localPath);
            CQMBuffer work;
            if (GetPathStat(localPath, 'f', nullptr) &&
                local.ComputeCrc(0, &work, nullptr) == recordedCrc) {
                continue;  // the working copy is that version already
            }
        }
        if (m_LocalFileMode == kOriginal && !listed) {
            AppendAll(errorText, {"uncheckout message: cannot find the original version number of ",
                                  name.GetText(), ". Local file is not replaced.\n"});
            continue;
        }
        if (!MayReplace(localPath, listed, recordedCrc)) continue;
        auto get = std::make_unique<CSCMRequestGetFile>();
        get->filePath.Assign(request->firstText);
        get->branch.Assign(request->secondText);
        get->version.Assign(m_LocalFileMode == kLatest ? *version : recordedVersion);
        if (get->Prepare()) get->MarkPrepared();
        if (!m_GetBundle) {
            m_GetBundle = std::make_unique<CSCMRequestBundledRequests>();
            m_GetDirectories.DeleteAll();
        }
        m_GetBundle->AddSubRequest(std::move(get));
        m_GetDirectories.AddText(directory->GetText());
    }
    return result;
}

bool CSCMCLIUncheckout::SendGetBundle() {
    if (!m_GetBundle) return true;
    const std::unique_ptr<CSCMRequestBundledRequests> bundle = std::move(m_GetBundle);
    std::unique_ptr<CQMRequestResponse> reply;
    CQMRequestBundledRequestResponse* answer = SendCommandBundle(*this, *bundle, reply);
    if (!answer) return false;
    bool result = true;
    for (size_t n = 0; n < bundle->subRequests.size(); ++n) {
        const auto* request = static_cast<const CSCMRequestGetFile*>(bundle->subRequests[n].get());
        const CQMString* directory = m_GetDirectories.StringAt(uint32_t(n + 1));
        if (!directory) continue;
        auto* sub = dynamic_cast<CQMRequestResponse*>(answer->subResponses[n].get());
        auto* got = dynamic_cast<CSCMRequestGetFileResp*>(sub);
        if (!sub || sub->HasFlag(MessageFlags::Error) || !got) {
            ReportSubAnswerFailure(*this, sub, DirectoryPart(request->filePath), m_RequestBranch);
            result = false;
            continue;
        }
        // The target is named by our own request, never by the path in the answer.
        const CQMString target = JoinLocal(*directory, BareName(request->filePath));
        CQMString source(got->GetReceivedFilePath());
        CQMFile staged;
        if (source.IsEmpty() && got->size == 0 && staged.CreateTempFile(*directory)) {
            source.Assign(staged.GetPath());  // an empty file travels without a body
        }
        CQMFile moving(&source);
        if (source.IsEmpty() || !moving.Rename(&target, true)) {
            if (!staged.GetPath().IsEmpty()) staged.Delete();
            AppendAll(errorText, {kPrefix, "Could not rename local file: ", target.GetText(), "\n"});
            result = false;
            continue;
        }
        got->deleteFile = 0;
        SetPathReadOnly(target);
    }
    return result;
}
