#include "commands/CSCMCLIProperty.h"

#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "messages/CustomFieldMessages.h"
#include "messages/PropertyMessages.h"
#include "model/CSCMCustomField.h"

namespace {

constexpr const char* kPrefix = "property error: ";
constexpr const char* kSyntax =
    "\nSyntax:\nvlmx property Item [-bBranch] [-d] [-kon|-koff|-kdefault] [-h] \n"
    " [-i]|[-a[disable|enable|require]:[defect|testcase|requirement]\n"
    " -o|-o- -sQMDbConfigName] [+u] [-pRepository] [-tFileType] \n"
    " USEROPTIONPARAMETER [-zSCMServerAddr:PortNum]\n";
constexpr const char* kDescription =
    "\nDescription:\nSet and display file and repository properties. You can also use this "
    "command\nto set the default Quillmark project connection for a repository.\n\n"
    "Item: Files or repository to view properties for. Enter / to use the repository\n"
    "      specified in -p or the default working directory repository.\n"
    "-a:   Allow users to attach Velmarin SCM files to Quillmark defects,\n"
    "        test cases, or requirements. This option can be reused to set options\n"
    "        for multiple Quillmark item types. If no item type is entered, the\n"
    "        option specified will be set for all Quillmark item types:\n"
    "          enable:  Users can make attachments.\n"
    "          require: Users must make attachments.\n"
    "          disable: Users cannot make attachments.\n"
    "          Examples:\n"
    "            -arequire:defect   Requires attaching files to defects.\n"
    "            -aenable:testcase  Enables attaching files to test cases.\n"
    "            -adisable          Disables attaching files to any Quillmark items.\n"
    "-b:   Branch that contains the files or repository.\n"
    "      If not specified, the default working directory branch is used.\n"
    "-d:   Display items removed from the repository.\n"
    "-h:   Display online help for this command.\n"
    "-i:   Use the Quillmark project connection set in the parent repository.\n"
    "-k:   Expand keywords: on, off, or default.\n"
    "-o:   Allow users to override the default Quillmark project connection.\n"
    "      Enter -o- if you do not want to allow overrides.\n"
    "-p:   Full path to the repository, including parent repositories.\n"
    "      If not specified, the default working directory repository is used.\n"
    "-s:   Default Quillmark project connection name.\n"
    "-t:   File type: text, binary, mac_binary, utf8, utf16, or symlink.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n"
    "Example:\n"
    "      vlmx property /   Display the properties of the default working directory\n"
    "                        repository in the default working directory branch.\n";

// Texts by code; the last entry is the text of any other code.
struct CodeText {
    int32_t code;
    const char* text;
};
constexpr CodeText kFileTypeTexts[] = {
    {2, "Text file\n"},       {3, "Binary file\n"},      {4, "Mac Binary file\n"},
    {5, "UTF-8 Text file\n"}, {6, "UTF-16 Text file\n"}, {7, "Symlink\n"},
    {-1, "Unknown\n"},
};
constexpr CodeText kKeywordTexts[] = {
    {0, "Default\n"},
    {1, "Off\n"},
    {2, "On\n"},
    {-1, "Unknown\n"},
};
constexpr CodeText kPolicyTexts[] = {
    {2, "disabled\n"},
    {3, "required\n"},
    {-1, "enabled\n"},
};
template <size_t N>
const char* TextOf(const CodeText (&table)[N], int32_t code) {
    for (const CodeText& row : table) {
        if (row.code == code) return row.text;
    }
    return table[N - 1].text;
}

void AppendDate(CQMString& out, const COVDateTime& date) {
    CQMString text;
    date.FormatLocal(text, true);
    out.AppendString(&text);
}

// A custom field value as its definition's type shows it.
CQMString ValueText(const CSCMCustomField& field, const CSCMCustomFieldValue& value) {
    CQMString text;
    switch (field.GetFieldType()) {
        case 1:
        case 4:
        case 5:
            if (const CQMString* t = value.GetText()) text = *t;
            break;
        case 2:
            if (const int32_t* n = value.GetInt()) text.FormatSized(32, "%d", *n);
            break;
        case 3:
            if (const double* d = value.GetFloat()) {
                text.FormatSized(64, "%f", *d);
                text.TrimRightChars("0");
                text.TrimRightChars(".");
            }
            break;
        case 6:
            if (const COVDateTime* moment = value.GetDateTime()) AppendDate(text, *moment);
            break;
        case 7:
            if (value.GetCheckState()) text.SetFromUtf8Text("Yes");
            break;
        default:
            break;
    }
    return text;
}

// The comment the answer keeps for the removed entry at that 1-based position, or null.
const CQMString* RemovedComment(const CQMDropdownData& comments, uint32_t position) {
    for (uint32_t k = 1; k <= comments.GetCount(); ++k) {
        uint32_t id = 0;
        const CQMString* name = nullptr;
        if (comments.GetIdAt(k, &id) && id == position && comments.GetNameAt(k, &name)) return name;
    }
    return nullptr;
}

void AppendRemovedLine(CQMString& out, const CQMString& name, const CQMString* comment) {
    out.AppendUtf8("  ");
    out.AppendString(&name);
    if (comment) {
        const uint32_t pad = name.GetLength() + 3 <= 28 ? 28 - name.GetLength() : 3;
        for (uint32_t i = 0; i < pad; ++i) out.AppendChar(' ');
        out.AppendString(comment);
    }
    out.AppendUtf8("\n");
}

}  // namespace

bool CSCMCLIProperty::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = kPrefix;
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a file or repository name.\n";
    using Result = CSCMCLIParseUtils::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto noValue = [&](const CQMString& value, const char* name, uint8_t& field) {
        bool flag = false;
        if (!CSCMCLIParseUtils::CheckNoValue(value, name, errorText, flag)) return false;
        field = 1;
        return true;
    };
    bool haveItem = false;
    bool inheritGiven = false;
    bool otherIntegrationGiven = false;
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'a':
                m_IntegrationGiven = 1;
                otherIntegrationGiven = true;
                return done(CSCMCLIParseUtils::ParseAttachPolicy(
                    value, errorText, m_DefectPolicy, m_TestCasePolicy, m_RequirementPolicy));
            case 'b':
                return done(CSCMCLIParseUtils::ParseBranch(value, errorText, m_Branch));
            case 'd':
                return done(noValue(value, "list deleted files", m_ListDeleted));
            case 'i':
                m_IntegrationGiven = 1;
                inheritGiven = true;
                return done(noValue(value, "inheriting parent settings", m_InheritParent));
            case 'k':
                m_KeywordsGiven = 1;
                if (value.CompareText("on", true) == 0) {
                    m_Keywords = 2;
                    return Result::Accepted;
                }
                return done(CSCMCLIParseUtils::ParseKeywordExpansion(value, errorText, m_Keywords));
            case 'o': {
                bool allow = false;
                m_IntegrationGiven = 1;
                m_AllowOverrideGiven = 1;
                otherIntegrationGiven = true;
                if (!CSCMCLIParseUtils::ParseOnOffFlag(
                        value, "overriding default Quillmark connection", errorText, allow)) {
                    return Result::Failed;
                }
                m_AllowOverride = allow ? 1 : 0;
                return Result::Accepted;
            }
            case 'p':
                return done(CSCMCLIParseUtils::CheckItemName(value, "repository", true, errorText,
                                                             m_Repository));
            case 's':
                m_IntegrationGiven = 1;
                otherIntegrationGiven = true;
                return done(CSCMCLIParseUtils::ParseQuotedValue(value, "Quillmark connection",
                                                                false, errorText, m_Connection));
            case 't':
                m_FileTypeGiven = 1;
                if (value.CompareText("auto_detect", true) == 0) {
                    m_FileType = 1;
                    return Result::Accepted;
                }
                return done(CSCMCLIParseUtils::ParseFileType(value, errorText, m_FileType));
            case 'x':
                return done(noValue(value, "list extended info", m_ExtendedInfo));
            default:
                return CSCMCLIParseUtils::ParseConnectionOption(*this, letter, value);
        }
    };
    auto onArgument = [&](const CQMString& argument) {
        if (haveItem) {
            errorText.AppendUtf8("Too many files or repositories.\n");
            return false;
        }
        haveItem = true;
        return CSCMCLIParseUtils::CheckItemName(argument, "file/repository", true, errorText,
                                                m_Item);
    };
    if (!CSCMCLIParseUtils::RunParseFrame(*this, arguments, frame, onOption, onArgument)) {
        return false;
    }
    if (inheritGiven && otherIntegrationGiven) {
        errorText.AppendUtf8("use either option -i or one or more options -o, -s and -a.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    return true;
}

bool CSCMCLIProperty::Execute() {
    if ((m_Repository.IsEmpty() || m_Branch.IsEmpty()) &&
        !ResolveWorkingDirectory(m_Repository, m_Branch)) {
        return false;
    }
    CSCMRequestProperty request;
    request.setFileType = m_FileTypeGiven;
    request.fileType = m_FileType;
    request.setKeywords = m_KeywordsGiven;
    request.keywordExpansion = m_Keywords;
    CQMString name;
    CQMString repositoryPath;
    if (!GetItemRepositoryPath(m_Item, m_Repository, name, repositoryPath)) {
        errorText.AppendUtf8("property error: Cannot find repository information.\n");
        return false;
    }
    if (name.IsEmpty() || name == "/") {
        request.SetRepositoryPath(repositoryPath);
    } else {
        request.parentPath = repositoryPath;
        request.parentPath.AppendUtf8("/");
        request.itemName = name;
    }
    CQMString branch;
    GetDefaultBranch(m_Branch, branch);
    if (branch.IsEmpty()) GetMainlineFromPath(repositoryPath, branch);
    request.branch = branch;
    if (m_IntegrationGiven) {
        request.setIntegration = 1;
        request.inheritIntegration = m_InheritParent;
        request.setConnection = m_Connection.IsEmpty() ? 0 : 1;
        if (request.setConnection) request.integration.defaultConnectionName = m_Connection;
        struct Policy {
            uint32_t value;
            uint8_t& flag;
            uint32_t& target;
        };
        const Policy policies[] = {
            {m_DefectPolicy, request.setDefectMode, request.integration.defectAttachment},
            {m_TestCasePolicy, request.setTestCaseMode, request.integration.testCaseAttachment},
            {m_RequirementPolicy, request.setRequirementMode,
             request.integration.requirementAttachment},
        };
        for (const Policy& p : policies) {
            p.flag = p.value != 0 ? 1 : 0;
            if (p.value != 0) p.target = p.value;
        }
        request.setOverride = m_AllowOverrideGiven;
        if (m_AllowOverrideGiven)
            request.integration.canOverrideDefaultConnection = m_AllowOverride;
    }
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t status = 0;
    CQMString sendError;
    const bool sent = CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, sendError, request,
                                                         &reply, &status);
    errorText.Clear();
    outputText.Clear();
    auto* answer = dynamic_cast<CSCMRequestPropertyResp*>(reply.get());
    if (!sent || !answer) {
        // Status 1 is a repository that is not there, so its text names the repository; an
        // item a repository lacks comes with the server's own text, which names it.
        ReportError(status, sendError, repositoryPath, branch, CQMString(""));
        return false;
    }
    if (answer->file.Get()) {
        ShowResults(*answer);
    } else if (answer->repository.Get()) {
        ShowRepositoryProperties(*answer);
    }
    return true;
}

void CSCMCLIProperty::ShowResults(CSCMRequestPropertyResp& answer) {
    const CRepositoryFile* file = answer.file.Get();
    if (!file) return;
    CQMString& out = outputText;
    if (file->IsDeleted()) out.AppendUtf8("File is DELETED\n");
    out.AppendUtf8("File name with path:     ");
    out.AppendString(&answer.fullPath);
    out.AppendUtf8("\nBranch:                  ");
    out.AppendString(&answer.branch);
    out.AppendUtf8("\nWorking directory:       ");
    out.AppendString(&answer.workingDirectory);
    out.AppendUtf8("\nType:                    ");
    out.AppendUtf8(TextOf(kFileTypeTexts, file->fileType));
    out.AppendUtf8("Expand Keywords:         ");
    out.AppendUtf8(TextOf(kKeywordTexts, file->keywordExpansion));
    CQMString size;
    size.FormatSized(32, "%u", unsigned(file->size));
    out.AppendUtf8("Size:                    ");
    out.AppendString(&size);
    out.AppendUtf8(" bytes\nLatest version:          ");
    out.AppendString(&file->currentVersion);
    out.AppendUtf8("\nLast Checkin Date:       ");
    AppendDate(out, file->lastCheckin);
    out.AppendUtf8("\nLast File Modified Date: ");
    AppendDate(out, file->lastModified);
    out.AppendUtf8("\n");

    const CSCMCheckoutInfoList* checkouts = file->checkouts.get();
    if (!checkouts || checkouts->GetCount() == 0) {
        out.AppendUtf8("File is not checked out\n");
    } else {
        for (uint32_t k = 1; k <= checkouts->GetCount(); ++k) {
            const CSCMCheckoutInfo* c = checkouts->Entry(k);
            if (!c) continue;
            out.AppendUtf8("  Checkout user:       ");
            out.AppendString(&c->user);
            out.AppendUtf8("\n  Version:             ");
            out.AppendString(&c->version);
            if (c->IsExclusive()) out.AppendUtf8("  (exclusive)");
            out.AppendUtf8("\n  Date:                ");
            AppendDate(out, c->checkedOutAt);
            if (!c->comment.IsEmpty()) {
                out.AppendUtf8("\n  Comments:            ");
                out.AppendString(&c->comment);
            }
            out.AppendUtf8("\n  Checkout directory:  ");
            out.AppendString(&c->directory);
            out.AppendUtf8("\n");
        }
    }

    const bool base = (file->flags & kRepositoryFileShareBase) != 0;
    const bool shared = (file->flags & kRepositoryFileShared) != 0;
    if (base || shared) {
        out.AppendUtf8(base ? "File is a share base\n" : "File is shared\n");
        if (const CQMStringList* paths = file->sharePaths.get()) {
            out.AppendUtf8(" List of shared files:\n");
            for (uint32_t k = 1; k <= paths->GetCount(); ++k) {
                out.AppendUtf8("  ");
                if (const CQMString* path = paths->StringAt(k)) out.AppendString(path);
                if (k == 1 && !base) out.AppendUtf8(" [share base]");
                out.AppendUtf8("\n");
            }
        }
    }

    if (m_ExtendedInfo) {
        out.AppendUtf8("\nArchive name: ");
        out.AppendString(&file->GetArchiveName());
        out.AppendUtf8(file->flags & kRepositoryFileBranched ? " (branched:true)"
                                                             : " (branched:false)");
        CQMString renamed;
        file->GetLastRenamedDate().FormatLocal(renamed, true);
        if (!renamed.IsEmpty()) {
            out.AppendUtf8(" Last renamed: ");
            out.AppendString(&renamed);
        }
        out.AppendUtf8("\n");
        for (uint32_t k = 1; k <= file->versions.GetCount(); ++k) {
            if (const CSCMVersionInfo* v = file->versions.Entry(k)) v->AppendListingLine(out);
        }
    }

    const CSCMCustomFieldValueList* values = file->customFieldValues.get();
    if (!values || values->GetCount() == 0) return;
    out.AppendUtf8("Custom Field Values:\n");
    CSCMRequestGetCustomFieldDefinitions definitions;
    std::unique_ptr<CQMRequestResponse> reply;
    uint8_t status = 0;
    CQMString ignored;
    const bool sent = CSCMCLIApp::Instance().SendRequest(DefaultStatusCallback, ignored,
                                                         definitions, &reply, &status);
    auto* fields = dynamic_cast<CSCMRequestGetCustomFieldDefinitionsResp*>(reply.get());
    const CSCMCustomFieldList* list = fields ? fields->member.Get() : nullptr;
    if (!sent || !list) {
        errorCode = status;
        return;
    }
    for (uint32_t k = 1; k <= values->GetCount(); ++k) {
        const CSCMCustomFieldValue* value = values->Entry(k);
        if (!value) continue;
        for (uint32_t d = 1; d <= list->GetCount(); ++d) {
            const CSCMCustomField* field = list->FieldAt(d);
            if (!field || uint32_t(field->GetId()) != value->GetFieldId()) continue;
            out.AppendUtf8("\tField Name: ");
            out.AppendString(&field->name);
            out.AppendUtf8("\t\tValue: ");
            const CQMString text = ValueText(*field, *value);
            out.AppendString(&text);
            out.AppendUtf8("\n");
        }
    }
}

void CSCMCLIProperty::ShowRepositoryProperties(CSCMRequestPropertyResp& answer) {
    const CRepositoryObj* repository = answer.repository.Get();
    if (!repository) return;
    CQMString& out = outputText;
    if (repository->IsDeleted()) out.AppendUtf8("Repository is DELETED\n");
    out.AppendUtf8("Repository name:    ");
    out.AppendString(&answer.fullPath);
    out.AppendUtf8("\nBranch:             ");
    out.AppendString(&answer.branch);
    out.AppendUtf8("\nWorking directory:  ");
    out.AppendString(&answer.workingDirectory);
    out.AppendUtf8("\nNotes:              ");
    out.AppendString(&repository->comment);
    out.AppendUtf8("\nQuillmark Integration:   ");
    if (repository->inheritIntegration) {
        out.AppendUtf8("use parent repository settings\n");
    } else {
        const CSCMQMProRepositoryIntegration& settings = repository->GetEffectiveQMProIntegration();
        out.AppendUtf8("\n  Can override default connection?                ");
        out.AppendUtf8(settings.canOverrideDefaultConnection ? "yes" : "no");
        out.AppendUtf8("\n  Default Quillmark connection name               ");
        out.AppendString(&settings.defaultConnectionName);
        out.AppendUtf8("\n  Defect attachment                               ");
        out.AppendUtf8(TextOf(kPolicyTexts, int32_t(settings.defectAttachment)));
        out.AppendUtf8("  Requirement attachment                          ");
        out.AppendUtf8(TextOf(kPolicyTexts, int32_t(settings.requirementAttachment)));
        out.AppendUtf8("  TestCase attachment                             ");
        out.AppendUtf8(TextOf(kPolicyTexts, int32_t(settings.testCaseAttachment)));
    }
    const uint32_t files = repository->files.GetCount();
    const uint32_t subs = repository->subRepositories.GetCount();
    if (m_ListDeleted) {
        out.AppendUtf8("Deleted files:              Comment:\n");
        bool any = false;
        for (uint32_t k = 1; k <= files; ++k) {
            const CRepositoryFile* file = repository->files.Entry(k);
            if (!file || !file->IsDeleted()) continue;
            any = true;
            AppendRemovedLine(out, file->name, RemovedComment(answer.removedFileComments, k));
        }
        if (!any) out.AppendUtf8("  None\n");
        out.AppendUtf8("Deleted subrepositories:   Comment:\n");
        any = false;
        for (uint32_t k = 1; k <= subs; ++k) {
            const CRepositoryObj* sub = repository->subRepositories.Entry(k);
            if (!sub || !sub->IsDeleted()) continue;
            any = true;
            AppendRemovedLine(out, sub->name, RemovedComment(answer.removedRepositoryComments, k));
        }
        if (!any) out.AppendUtf8("  None\n");
    } else {
        CQMString counts;
        counts.FormatSized(
            256, "Contains:\n  %u files (%u deleted)\n  %u subrepositories (%u deleted)\n",
            unsigned(files), unsigned(files - CountNonDeletedItems(*repository, false)),
            unsigned(subs), unsigned(subs - repository->CountSubRepositories()));
        out.AppendString(&counts);
    }
    if (m_ExtendedInfo) {
        out.AppendUtf8("\nArchive dir: ");
        out.AppendString(&repository->archiveDirectory);
        out.AppendUtf8("  Last renamed date: ");
        AppendDate(out, repository->lastRenamed);
        out.AppendUtf8("\n");
        for (uint32_t k = 1; k <= files; ++k) {
            const CRepositoryFile* file = repository->files.Entry(k);
            if (!file) continue;
            out.AppendUtf8("  File: ");
            out.AppendString(&file->name);
            out.AppendUtf8("  Archive name: ");
            out.AppendString(&file->GetArchiveName());
            out.AppendUtf8("\n");
        }
    }
}
