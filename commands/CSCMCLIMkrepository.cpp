#include "commands/CSCMCLIMkrepository.h"

#include <cstring>

#include "commands/BranchCommandSupport.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/ChangelistRecording.h"
#include "commands/StructureCommandSupport.h"
#include "commands/workdir/PathResolution.h"
#include "core/text/CQMStringList.h"
#include "messages/RepositoryMessages.h"

namespace {

constexpr const char* kPrefix = "mkrepository error: ";

constexpr const char* kSyntax =
    "\nSyntax:\n"
    "vlmx mkrepository SubRepository [-bBranch] [-ccComment|-cpCommentPath|-c-] \n"
    " [-h] [-pRepository] [-xChangelist] USEROPTIONPARAMETER\n"
    " [-zSCMServerAddr:PortNum] [+u]\n"
    "\nShortcut commands: mkrepo, mr\n";

constexpr const char* kDescriptionHead =
    "\nDescription:\n"
    "Create a repository.\n"
    "\nSubRepository: New repository name.\n"
    "-b:   Branch to create the repository in.\n"
    "      If not specified, the default working directory branch is used.\n";
constexpr const char* kDescriptionTail =
    "-h:   Display online help for this command.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "-x:   Changelist to add the action to.\n";

}  // namespace

CSCMCLIMkrepository::CSCMCLIMkrepository() = default;
CSCMCLIMkrepository::~CSCMCLIMkrepository() = default;

bool CSCMCLIMkrepository::ParseArgs(CQMStringList& arguments) {
    using P = CSCMCLIParseUtils;
    const CQMString description = StructureHelp(kDescriptionHead, kDescriptionTail);
    P::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = description.GetText();
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input argument must be a subrepository name.\n";
    frame.comment = &m_Comment;
    frame.emptyCommentAllowed = true;
    auto onOption = [&](char letter, const CQMString& value) {
        switch (letter) {
            case 'b':
                return P::Done(P::ParseBranch(value, errorText, m_Branch));
            case 'c':
                return P::Done(P::ParseComment(value, errorText, m_Comment));
            case 'p':
                return P::Done(
                    P::CheckItemName(value, "repository", true, errorText, m_Repository));
            case 'x':
                return P::Done(
                    P::ParseQuotedValue(value, "changelist", false, errorText, m_ChangelistName));
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    bool taken = false;
    auto onArgument = [&](const CQMString& argument) {
        CQMString name;
        const bool ok = P::CheckItemName(argument, "subrepository", true, errorText, name);
        if (ok && taken) {
            errorText.AppendUtf8("Too many subrepositories.\n");
            return false;
        }
        // The name is checked whatever the item check gave.
        const char* text = ok ? name.GetText() : argument.GetText();
        if (std::strpbrk(text, ":/\\")) {
            errorText.AppendUtf8("Repository name cannot contain colon or slash characters.\n");
            return false;
        }
        if (std::strchr(text, '"')) {
            errorText.AppendUtf8("Repository name cannot contain double quote character.\n");
            return false;
        }
        if (!ok) return false;
        taken = true;
        m_NewRepository.Assign(name);
        return true;
    };
    return P::RunParseFrame(*this, arguments, frame, onOption, onArgument);
}

bool CSCMCLIMkrepository::CheckComment(int16_t minimum) {
    return CheckCommentLength(m_Comment, minimum, errorText);
}

bool CSCMCLIMkrepository::Execute() {
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    CSCMRequestAddRepository request;
    auto& event = request.event;
    event.comment.Assign(m_Comment);
    if (!GetItemRepositoryPath(m_NewRepository, m_Repository, event.name, event.repository)) {
        errorText.AppendUtf8(kPrefix);
        errorText.AppendUtf8("Cannot find repository information.\n");
        return false;
    }
    event.branch = StructureBranch(m_Branch, event.repository);
    event.commandName.Assign(commandName);
    CQMString mainline;
    GetMainlineFromPath(event.repository, mainline);
    uint32_t changelist = kNoChangelist;
    if (!ResolveChangelist(*this, m_ChangelistName, m_ChangelistId, mainline, event.branch,
                           changelist)) {
        return false;
    }
    if (changelist != kNoChangelist) {
        return RecordChangelistEvent(*this, changelist, WithoutLeadingSlashes(event.repository),
                                     event);
    }
    return SendBranchRequest(*this, request, event.repository, event.branch);
}
