// The changelist functions: create a pending changelist in the context's mainline, commit
// one, and list its pending or committed changelists (all, or one user's) as records the
// caller releases with vlmx_free_changelist_list.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIAddChangelist.h"
#include "api/c/CSCMAPICommitChangelist.h"
#include "api/c/CSCMAPILsChangelist.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"

namespace {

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
        const CSCMChangelistList& kept = *command.m_Kept;
        return MakeRecordArray(
            kept.GetCount(), *changelistArray, *count,
            [&](uint32_t i) {
                return static_cast<const CSCMChangelist*>(kept.ChangelistAt(i + 1));
            },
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
