#include "commands/CSCMCLIFileCommand.h"

#include <cctype>
#include <cstring>

#include "commands/CSCMCLIApp.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/CQMRegistry.h"
#include "core/text/CQMStringList.h"
#include "model/CSCMFileList.h"

namespace {

constexpr const char* kComparisonSetting = "FileComparisonMethod";

}  // namespace

bool CSCMCLIFileCommand::IsModifiedState(int32_t state) {
    return state == kLocalFileTimeChanged || state == kLocalFileContentChanged ||
           state == kLocalFileOldAndChanged;
}

int32_t CSCMCLIFileCommand::ComparisonModeSetting() {
    return NumberSetting(kComparisonSetting);
}

int32_t CSCMCLIFileCommand::NumberSetting(const char* name) {
    CQMRegistry settings;
    settings.OpenDefault();
    CQMString value;
    settings.GetValueOrDefault(name, value, "", 0);
    // Leading decimal digits; 0 when there are none.
    int32_t number = 0;
    for (const char* p = value.GetText(); std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        number = number * 10 + (*p - '0');
        if (number > 100000) break;
    }
    return number;
}

CSCMCLIFileCommand::BodyFolderScope::BodyFolderScope()
    : m_Previous(CSCMCLIApp::Instance().GetConnection().temporaryDirectory) {}

CSCMCLIFileCommand::BodyFolderScope::~BodyFolderScope() {
    CSCMCLIApp::Instance().GetConnection().temporaryDirectory.Assign(m_Previous);
}

void CSCMCLIFileCommand::BodyFolderScope::MoveTo(const CQMString& folder) {
    CSCMCLIApp::Instance().GetConnection().temporaryDirectory.Assign(folder);
}

bool CSCMCLIFileCommand::ForEachItem(const CQMStringList& items, bool stopAtFailure,
                                     const std::function<bool(const CQMString& item)>& each) {
    bool result = true;
    for (uint32_t k = 1; k <= items.GetCount(); ++k) {
        if (!result && stopAtFailure) break;
        const CQMString* item = items.StringAt(k);
        result = each(item ? *item : CQMString("")) && result;
    }
    return result;
}

bool CSCMCLIFileCommand::StartItemList(const CQMString& item, const CQMString& repositoryOption,
                                       const CQMString& branchOption, uint8_t recursive,
                                       ListBranch& branch, const char* noRepositoryText,
                                       ItemList& out) {
    CSCMRequestGetFileList& request = out.request;
    request.recursive = recursive;
    request.field2 = 1;
    CQMString bareName;
    if (!GetItemRepositoryPath(item, repositoryOption, bareName, request.repositoryPath)) {
        AppendPrefixedMessage(errorText, {noRepositoryText});
        return false;
    }
    request.itemName.Assign(bareName);
    if (!branch.settled) {
        GetDefaultBranch(branchOption, branch.name);
        if (branch.name.IsEmpty()) GetMainlineFromPath(request.repositoryPath, branch.name);
        branch.settled = true;
    }
    request.branch.Assign(branch.name);
    return true;
}

bool CSCMCLIFileCommand::SendItemList(ItemList& list) {
    uint8_t code = 0;
    CQMString sendError;
    bool sent = false;
    {
        const HeldFileListReading held(list.walked);
        sent = CSCMCLIApp::Instance().SendRequest(nullptr, sendError, list.request, &list.reply,
                                                  &code);
    }
    if (!sent || !list.reply) {
        ReportListFailure(code, sendError, list.request);
        return false;
    }
    list.answer = dynamic_cast<CSCMRequestGetFileListResp*>(list.reply.get());
    list.list = list.answer ? list.answer->fileList.Get() : nullptr;
    if (list.list) {
        if (list.dropDuplicates) CSCMFileList::RemoveDuplicateEntries(*list.list);
        RemoveCloakedRepositories(*list.list, list.request.repositoryPath, list.request.branch);
    }
    return true;
}

void CSCMCLIFileCommand::ReportListFailure(uint8_t code, const CQMString& serverText,
                                           const CSCMRequestGetFileList& request) {
    ReportError(code, serverText, request.repositoryPath, request.branch, CQMString());
}

bool CSCMCLIFileCommand::ListsNoSuchItem(const ItemList& listed) const {
    const CQMString& name = listed.request.itemName;
    if (name.IsEmpty() || std::strpbrk(name.GetText(), "*?")) return false;
    if (!listed.list) return true;
    CSCMFileListObj scratch;
    for (uint32_t k = 1; k <= listed.list->GetCount(); ++k) {
        const CSCMFileListObj* entry = listed.list->Peek(k, scratch);
        if (!entry) continue;
        const CQMString& listedName =
            entry->IsSubRepository() ? BareName(entry->repositoryPath) : entry->name;
        if (listedName.Compare(name, true) == 0) return false;
    }
    return true;
}

void CSCMCLIFileCommand::ReportUnlistedItem(uint8_t code, const ItemList& listed) {
    errorCode = code;
    CQMString status;
    CSCMCLIApp::Instance().GetCmdStatText(code, status);
    const CQMString path = JoinLocal(listed.request.repositoryPath, listed.request.itemName);
    errorText.AppendString(&status);
    errorText.AppendUtf8(" [");
    errorText.AppendString(&path);
    errorText.AppendUtf8("]\n");
}
