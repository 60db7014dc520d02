// The changelist functions: create a pending changelist in the context's mainline, commit
// one, and list its pending or committed changelists (all, or one user's) as records the
// caller releases with vlmx_free_changelist_list.

#include <vector>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIAddChangelist.h"
#include "api/c/CSCMAPICommitChangelist.h"
#include "api/c/CSCMAPILsChangelist.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"

namespace {

// The listed changelists a caller can name: 0 and 0xFFFFFFFF name none in every call that takes
// an id (the operation would be done at once, not recorded), so a changelist the server lists
// with one of them is left out, and named in the last-error detail.
std::vector<const CSCMChangelist*> NameableChangelists(const CSCMChangelistList& listed) {
    std::vector<const CSCMChangelist*> kept;
    CQMString leftOut;
    for (uint32_t k = 1; k <= listed.GetCount(); ++k) {
        const CSCMChangelist* changelist = listed.ChangelistAt(k);
        if (!changelist) continue;
        const uint32_t id = uint32_t(changelist->GetId());
        if (id != 0 && id != 0xFFFFFFFFu) {
            kept.push_back(changelist);
            continue;
        }
        CQMString line;
        line.Format(
            "%sThe server listed changelist \"%s\" with id %u, which names no changelist: "
            "it is left out.",
            leftOut.IsEmpty() ? "" : "\n", changelist->name.GetText(), unsigned(id));
        leftOut.AppendString(&line);
    }
    if (!leftOut.IsEmpty()) SetLastErrorDetail(leftOut);
    return kept;
}

// The shared body of the four listings.
int RunListChangelists(VLMXContext* context, bool forUser, const char* user, bool pending,
                       uint32_t page, Changelist*** changelistArray, int* count) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString mainline = ApiText(context->mainline);
        const CQMString userName = forUser ? ApiText(user) : CQMString();
        int result = VLMX_OK;
        if (!CheckChangelistListArguments(count, changelistArray, mainline, userName, forUser,
                                          result)) {
            return result;
        }
        CSCMAPILsChangelist command;
        command.SetParameters(mainline, userName, pending, page);
        result = RunApiCommand(*context, command);
        if (result != VLMX_OK) return result;
        if (!command.m_Kept) {
            *count = 0;
            return int(VLMX_OK);
        }
        const std::vector<const CSCMChangelist*> kept = NameableChangelists(*command.m_Kept);
        return MakeRecordArray(
            uint32_t(kept.size()), *changelistArray, *count, [&](uint32_t i) { return kept[i]; },
            [](Changelist* record, const CSCMChangelist& changelist) {
                return MakeChangelist(record, &changelist);
            });
    });
}

}  // namespace

extern "C" VLMX_API int vlmx_create_changelist(VLMXContext* context, const char* changeListName,
                                               uint32_t* changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        CSCMAPIAddChangelist command;
        command.m_Mainline = ApiText(context->mainline);
        command.m_Name = ApiText(changeListName);
        int result = VLMX_OK;
        if (!CheckCreateChangelistArguments(command.m_Mainline, command.m_Name, changeListID,
                                            result)) {
            return result;
        }
        result = RunApiCommand(*context, command);
        if (result == VLMX_OK) *changeListID = command.m_NewId;
        return result;
    });
}

extern "C" VLMX_API int vlmx_commit_changelist(VLMXContext* context, uint32_t changeListID) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString mainline = ApiText(context->mainline);
        int result = VLMX_OK;
        if (!CheckCommitChangelistArguments(mainline, changeListID, result)) return result;
        CSCMAPICommitChangelist command(mainline, changeListID);
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_get_committed_changelists(VLMXContext* context, uint32_t pageNum,
                                                       Changelist*** changelistArray, int* count) {
    return RunListChangelists(context, false, nullptr, false, pageNum, changelistArray, count);
}

extern "C" VLMX_API int vlmx_get_committed_changelists_for_user(VLMXContext* context,
                                                                const char* user, uint32_t pageNum,
                                                                Changelist*** changelistArray,
                                                                int* count) {
    return RunListChangelists(context, true, user, false, pageNum, changelistArray, count);
}

extern "C" VLMX_API int vlmx_get_pending_changelists(VLMXContext* context,
                                                     Changelist*** changelistArray, int* count) {
    return RunListChangelists(context, false, nullptr, true, 0, changelistArray, count);
}

extern "C" VLMX_API int vlmx_get_pending_changelists_for_user(VLMXContext* context,
                                                              const char* user,
                                                              Changelist*** changelistArray,
                                                              int* count) {
    return RunListChangelists(context, true, user, true, 0, changelistArray, count);
}
