#include "commands/CSCMCLIFileCommand.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "commands/CSCMCLIApp.h"
#include "commands/ChangelistRecording.h"
#include "commands/PrefixedMessage.h"
#include "commands/workdir/LocalNames.h"
#include "commands/workdir/PathResolution.h"
#include "core/io/CQMRegistry.h"
#include "core/text/CQMStringList.h"
#include "model/HeldFileList.h"

namespace {

constexpr const char* kComparisonSetting = "FileComparisonMethod";
constexpr const char* kProxyCompressSetting = "ProxyCompressFiles";

// A client setting's text; empty when it is missing.
CQMString ClientSetting(const char* name) {
    CQMRegistry settings;
    settings.OpenDefault();
    CQMString value;
    settings.GetValueOrDefault(name, value, "", 0);
    return value;
}

// Whether the list (either form) holds an entry of the name: a file, or a repository whose
// path ends in it.
template <class List>
bool ListsName(const List& list, const CQMString& name) {
    CSCMFileListObj scratch;
    for (uint32_t k = 1; k <= list.GetCount(); ++k) {
        const CSCMFileListObj* entry = PeekEntry(list, k, scratch);
        if (!entry) continue;
        const CQMString& listedName =
            entry->IsSubRepository() ? BareName(entry->repositoryPath) : entry->name;
        if (listedName.Compare(name, true) == 0) return true;
    }
    return false;
}

// KeepOnlyNamedFile on either form of the list: true when files beside the named one were let
// go, named in report after what it holds.
template <class List>
bool KeepOnlyNamed(List& list, const CQMString& repositoryPath, const CQMString& name,
                   CQMString& report) {
    const CQMString asked = WithoutLeadingSlashes(repositoryPath);
    const CQMString askedAsRepository = JoinLocal(asked, name);
    // From the end, so that a repository entry knows whether a file it holds is kept.
    const uint32_t count = list.GetCount();
    std::vector<bool> keep(count + 1, false);
    std::vector<uint32_t> leftAlone;  // the other files' positions, last first
    bool named = false;               // a file of the name is listed
    bool namedHere = false;           // one in the asked repository
    bool repository = false;          // the name is that of a listed repository below the asked one
    bool heldNamed = false;  // a file of the name follows, before the next repository entry
    CSCMFileListObj scratch;
    for (uint32_t k = count; k >= 1; --k) {
        const CSCMFileListObj* entry = PeekEntry(list, k, scratch);
        if (!entry) continue;
        const CQMString path = WithoutLeadingSlashes(entry->repositoryPath);
        if (entry->IsSubRepository()) {
            keep[k] = heldNamed;
            heldNamed = false;
            repository = repository || path.Compare(askedAsRepository, true) == 0;
        } else if (entry->name.Compare(name, true) == 0) {
            keep[k] = heldNamed = named = true;
            namedHere = namedHere || path.Compare(asked, true) == 0;
        } else {
            leftAlone.push_back(k);
        }
    }
    // An item that names a repository gets what the repository holds, a file of its name too.
    if (!named || (repository && !namedHere)) return false;
    report.AppendUtf8("The server listed files beside ");
    report.AppendString(&name);
    report.AppendUtf8("; nothing was done with them: ");
    for (auto it = leftAlone.rbegin(); it != leftAlone.rend(); ++it) {
        const CSCMFileListObj* entry = PeekEntry(list, *it, scratch);
        if (!entry) continue;
        if (it != leftAlone.rbegin()) report.AppendUtf8(", ");
        const CQMString path = JoinLocal(entry->repositoryPath, entry->name);
        report.AppendString(&path);
    }
    report.AppendUtf8(".\n");
    list.KeepPositions(keep);
    return !leftAlone.empty();
}

}  // namespace

bool CSCMCLIFileCommand::IsModifiedState(int32_t state) {
    return state == kLocalFileTimeChanged || state == kLocalFileContentChanged ||
           state == kLocalFileOldAndChanged;
}

int32_t CSCMCLIFileCommand::ComparisonModeSetting() {
    return NumberSetting(kComparisonSetting);
}

bool CSCMCLIFileCommand::ProxyCompressSetting() {
    const CQMString value = ClientSetting(kProxyCompressSetting);
    return value.CompareText("true", false) == 0 && value.GetLength() == 4;
}

int32_t CSCMCLIFileCommand::NumberSetting(const char* name) {
    const CQMString value = ClientSetting(name);
    // Leading decimal digits; 0 when there are none.
    int32_t number = 0;
    for (const char* p = value.GetText(); std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        number = number * 10 + (*p - '0');
        if (number > 100000) break;
    }
    return number;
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
    request.field2 = CSCMRequestGetFileList::kCommandListing;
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
    ReceiveOptions receive;
    receive.reading.heldFileLists = list.walked;
    const bool sent = CSCMCLIApp::Instance().SendRequest(nullptr, sendError, list.request,
                                                         &list.reply, &code, receive);
    if (!sent || !list.reply) {
        ReportListFailure(code, sendError, list.request);
        return false;
    }
    list.answer = dynamic_cast<CSCMRequestGetFileListResp*>(list.reply.get());
    list.list = list.answer ? list.answer->fileList.Get() : nullptr;
    list.held = list.answer ? list.answer->heldFileList.Get() : nullptr;
    // The same removals whichever form the listing was read in.
    const auto trim = [&](auto& entries) {
        if (list.dropDuplicates) entries.RemoveDuplicateEntries(entries);
        RemoveCloakedRepositories(entries, list.request.repositoryPath, list.request.branch);
    };
    if (list.list) trim(*list.list);
    if (list.held) trim(*list.held);
    return true;
}

void CSCMCLIFileCommand::ReportListFailure(uint8_t code, const CQMString& serverText,
                                           const CSCMRequestGetFileList& request) {
    ReportError(code, serverText, request.repositoryPath, request.branch, CQMString());
}

bool CSCMCLIFileCommand::ListsNoSuchItem(const ItemList& listed) const {
    const CQMString& name = listed.request.itemName;
    if (name.IsEmpty() || std::strpbrk(name.GetText(), "*?")) return false;
    if (listed.held) return !ListsName(*listed.held, name);
    return !listed.list || !ListsName(*listed.list, name);
}

void CSCMCLIFileCommand::KeepOnlyNamedFile(ItemList& listed, const char* prefix) {
    const CQMString& name = listed.request.itemName;
    if (name.IsEmpty() || std::strpbrk(name.GetText(), "*?")) return;
    const CQMString& asked = listed.request.repositoryPath;
    CQMString report(prefix);
    const bool letGo = listed.held   ? KeepOnlyNamed(*listed.held, asked, name, report)
                       : listed.list ? KeepOnlyNamed(*listed.list, asked, name, report)
                                     : false;
    if (letGo) ReportLateFailure(report);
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
