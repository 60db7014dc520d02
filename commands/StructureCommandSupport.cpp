#include "commands/StructureCommandSupport.h"

#include <cstring>

#include "commands/CSCMCLIParseUtils.h"
#include "commands/workdir/PathResolution.h"
#include "core/protocol/StatusCodes.h"
#include "model/CSCMFileList.h"

CQMString StructureBranch(const CQMString& branchOption, const CQMString& repositoryPath) {
    CQMString branch;
    GetDefaultBranch(branchOption, branch);
    if (branch.IsEmpty()) GetMainlineFromPath(repositoryPath, branch);
    return branch;
}

CQMString StructureHelp(const char* head, const char* tail) {
    CQMString text(head);
    text += kStructureCommentHelp;
    text += tail;
    text += kStructureClosingHelp;
    return text;
}

bool TakeStructureItem(const CQMString& argument, bool& taken, CQMString& errorText,
                       CQMString& item) {
    CQMString checked;
    if (!CSCMCLIParseUtils::CheckItemName(argument, "file/repository", true, errorText, checked)) {
        return false;
    }
    if (taken) {
        errorText.AppendUtf8("Too many files or repositories.\n");
        return false;
    }
    taken = true;
    item.Assign(checked);
    return true;
}

bool CSCMCLIStructureTargetCommand::ListTargets(const CQMString& item,
                                                const CQMString& repositoryOption,
                                                const CQMString& branchOption, uint8_t recursive,
                                                bool restoring, const char* noRepositoryText,
                                                CQMString& branch,
                                                std::vector<StructureTarget>& targets) {
    ListBranch settled;
    ItemList listed;
    if (!StartItemList(item, repositoryOption, branchOption, recursive, settled, noRepositoryText,
                       listed)) {
        return false;
    }
    CSCMRequestGetFileList& request = listed.request;
    branch.Assign(settled.name);
    if (!std::strpbrk(request.itemName.GetText(), "*?")) {
        targets.push_back({request.repositoryPath, request.itemName});
        return true;
    }
    request.field2 = CSCMRequestGetFileList::kPatternExpansion;
    request.includeRemoved = 1;
    if (restoring) request.field16 = CSCMRequestGetFileList::kRestoreExpansion;
    if (!SendItemList(listed)) return false;
    for (uint32_t k = 1; listed.list && k <= listed.list->GetCount(); ++k) {
        const CSCMFileListObj* entry = listed.list->Entry(k);
        if (!entry || entry->IsSubRepository()) continue;
        if (restoring && (entry->flags & kFileListRemoved) == 0) continue;
        targets.push_back({entry->repositoryPath, entry->name});
    }
    if (targets.empty()) {
        ReportUnlistedItem(cmdstat::kRecordNotFound, listed);
        return false;
    }
    return true;
}
