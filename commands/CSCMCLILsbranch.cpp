#include "commands/CSCMCLILsbranch.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/CSCMClientHiddenFile.h"
#include "core/io/LocalFileSystem.h"
#include "core/protocol/StatusCodes.h"
#include "messages/BranchMessages.h"
#include "messages/UserMessages.h"
#include "model/CSCMBranch.h"
#include "model/CSCMUserDetail.h"

namespace {

constexpr const char* kPrefix = "lsbranch error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx lsbranch [-fFile] [-pRepository] [-d] [-w] [-a] [-h]\n"
    "  USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\nShortcut command: lb\n";
constexpr const char* kDescription =
    "\nDescription:\nView a list of all branches in a mainline branch to see the branch name \n"
    "and type.\n\n"
    "-a:   Display all branches and their properties.\n"
    "-d:   Include removed branches.\n"
    "-f:   File name. Only branches that contain this file are displayed.\n"
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "-w:   Include workspace branches.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:\n"
    "      vlmx lsbranch -ffile.txt     Display all branches that contain file.txt.\n";

// The texts of a branch's kind, live and deleted.
struct KindTexts {
    const char* live;
    const char* deleted;
};
constexpr KindTexts kWorkspace = {" (workspace)", " (deleted workspace)"};
constexpr KindTexts kWorkspaceOwner = {" (workspace : %s)", " (deleted workspace : %s)"};
constexpr KindTexts kWorkspaceOwnerId = {" (workspace : User ID[%d])",
                                         " (deleted workspace : User ID[%d])"};
constexpr KindTexts kBaseline = {" (baseline)", " (deleted baseline)"};
constexpr KindTexts kSnapshot = {" (snapshot)", " (deleted snapshot)"};
constexpr KindTexts kUnknown = {" (unknown branch type)", " (deleted unknown branch type)"};

// A property: its bit and the texts for set and clear.
struct PropertyTexts {
    uint32_t bit;
    const char* set;
    const char* clear;
};
constexpr PropertyTexts kProperties[] = {
    {kBranchInactive, "(active:no)", "(active:yes)"},
    {kBranchCachedOnDemand, "(caching:on demand)", "(caching:always)"},
    {kBranchFrozen, "(frozen:yes)", "(frozen:no)"},
    {kBranchHidden, "(hidden:yes)", "(hidden:no)"},
};

const CSCMBranch* FindBranch(const CSCMBranchList& branches, int32_t id) {
    for (uint32_t k = 1; k <= branches.GetCount(); ++k) {
        const CSCMBranch* b = branches.BranchAt(k);
        if (b && b->GetId() == id) return b;
    }
    return nullptr;
}

}  // namespace

bool CSCMCLILsbranch::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                m_All = 1;
                return Result::Accepted;
            case 'd':
                m_IncludeRemoved = 1;
                return Result::Accepted;
            case 'o':
                m_ShowPaths = 1;
                return Result::Accepted;
            case 'w':
                m_WorkspaceOwners = 1;
                return Result::Accepted;
            case 'f':
                return done(
                    CSCMCLIParseUtils::ParseQuotedValue(value, "File", false, errorText, m_File));
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "Repository", true, errorText,
                                                             m_Repository));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString&) {
        errorText.AppendUtf8("Too many arguments.\n");
        return false;
    };
    return CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLILsbranch::Execute() {
    CQMString repository(m_Repository);
    if (repository.IsEmpty()) {
        CQMString directory;
        const char* failure = nullptr;
        CQMString branch;
        if (!GetCurrentDirectoryText(directory)) {
            failure = "lsbranch error: Cannot get the current directory.\n";
        } else {
            CSCMClientHiddenFile hidden(directory);
            hidden.ReadBranchAndRepository(branch, repository);
            if (repository.IsEmpty()) {
                failure =
                    "lsbranch error: No repository specified in the working directory or "
                    "on -p option.\n";
            }
        }
        if (failure) {
            // The message carries the command's prefix itself: the one the parser left goes.
            errorText.SetFromUtf8Text(failure);
            if (m_File.IsEmpty()) errorText.AppendUtf8(kSyntax);
            return false;
        }
    }
    CSCMRequestGetBranchList request;
    request.fileName.Assign(m_File);
    request.repository.Assign(repository);
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t code = 0;
    CQMString reason;
    const bool sent =
        CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, reason, request, &reply, &code);
    errorText.Clear();
    outputText.Clear();
    auto* answer = dynamic_cast<CSCMRequestGetBranchListResp*>(reply.get());
    if (!sent || !answer) {
        errorCode = code;
        errorText.AppendUtf8(kPrefix);
        if (code == cmdstat::kInvalidRepository) {
            errorText.AppendString(&repository);
            errorText.AppendUtf8(" - ");
        }
        errorText.AppendString(&reason);
        if (code != cmdstat::kOldDatabaseFormat && m_File.IsEmpty()) {
            errorText.AppendUtf8("\n");
            errorText.AppendUtf8(kSyntax);
        }
        return false;
    }
    std::unique_ptr<CSCMUserDetailList> users;
    if (m_WorkspaceOwners || m_All) {
        CSCMRequestGetUserSummaryList userRequest;
        std::unique_ptr<CQMRequestResponse> userReply;
        uint8_t userCode = 0;
        CQMString userReason;
        const bool userSent = CSCMCLIApp::Instance().SendRequest(
            DefaultStatusCallback, userReason, userRequest, &userReply, &userCode);
        auto* userAnswer = dynamic_cast<CSCMRequestGetUserSummaryListResp*>(userReply.get());
        if (!userSent || !userAnswer) {
            errorCode = userCode;
            errorText.AppendUtf8(kPrefix);
            errorText.AppendString(&userReason);
            return false;
        }
        users = userAnswer->users.Release();
    }
    const CSCMBranchList* branches = answer->list.Get();
    if (branches && !(m_WorkspaceOwners && m_All && !users)) ShowBranchTree(*branches, users.get());
    return true;
}

void CSCMCLILsbranch::ShowBranchTree(const CSCMBranchList& branches,
                                     const CSCMUserDetailList* users) {
    for (uint32_t k = 1; k <= branches.GetCount(); ++k) {
        const CSCMBranch* branch = branches.BranchAt(k);
        if (!branch || (branch->attributes & kBranchNeverListed) ||
            ((branch->attributes & kBranchHidden) && !m_All)) {
            continue;
        }
        const CQMString path = GetBranchPathText(*branch, branches);
        outputText.AppendString(&path);
        ShowResults(*branch, nullptr, users);
    }
}

CQMString CSCMCLILsbranch::GetBranchPathText(const CSCMBranch& branch,
                                             const CSCMBranchList& branches) const {
    CQMString text(branch.name);
    if (!m_ShowPaths) return text;
    text.AppendUtf8(" <");
    text.AppendString(&branch.createdFromPath);
    text.AppendUtf8(">");
    // Up to the mainline; a parent that is not listed, or a loop in the records the server
    // sent, ends the walk.
    const CSCMBranch* current = &branch;
    for (uint32_t steps = 0; steps < branches.GetCount(); ++steps) {
        if (int32_t(current->parent) == current->GetId()) break;
        const CSCMBranch* parent = FindBranch(branches, int32_t(current->parent));
        if (!parent) break;
        CQMString front(parent->name);
        front.AppendUtf8("/");
        front.AppendString(&text);
        text = front;
        current = parent;
    }
    return text;
}

void CSCMCLILsbranch::ShowResults(const CSCMBranch& branch, const CSCMUserDetail*,
                                  const CSCMUserDetailList* users) {
    const uint32_t flags = branch.attributes;
    const bool deleted = branch.IsDeleted();
    CQMString kind;
    if (flags & kBranchInactive) {
        kind.SetFromUtf8Text(" (inactive)");
    } else if (flags & kBranchOldDatabase) {
        kind.SetFromUtf8Text(" (old database)");
    } else if (flags & kBranchErrorLoading) {
        kind.SetFromUtf8Text(" (error loading)");
    } else if (branch.IsMainline()) {
        kind.SetFromUtf8Text(" (mainline)");
    } else if (branch.type == kBranchWorkspace && (m_WorkspaceOwners || m_All)) {
        const CSCMUserDetail* owner = nullptr;
        for (uint32_t k = 1; users && !owner && k <= users->GetCount(); ++k) {
            const CSCMUserDetail* user = users->UserAt(k);
            if (user && uint32_t(user->GetId()) == branch.owner) owner = user;
        }
        if (owner) {
            CQMString login;
            owner->GetName(login);
            const KindTexts& texts = kWorkspaceOwner;
            kind.FormatSized(512, deleted ? texts.deleted : texts.live, login.GetText());
        } else {
            const KindTexts& texts = kWorkspaceOwnerId;
            kind.FormatSized(512, deleted ? texts.deleted : texts.live, int32_t(branch.owner));
        }
    } else {
        const KindTexts& texts = branch.type == kBranchWorkspace  ? kWorkspace
                                 : branch.type == kBranchBaseline ? kBaseline
                                 : branch.type == kBranchSnapshot ? kSnapshot
                                                                  : kUnknown;
        kind.SetFromUtf8Text(deleted ? texts.deleted : texts.live);
    }
    outputText.AppendString(&kind);
    if (m_All) {
        for (const PropertyTexts& p : kProperties)
            outputText.AppendUtf8(flags & p.bit ? p.set : p.clear);
    }
    outputText.AppendUtf8("\n");
}
