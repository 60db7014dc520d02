#include "api/c/RootRepository.h"

#include <cstdlib>

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIBranchProperty.h"
#include "api/c/ResultAllocation.h"
#include "api/c/vlmx.h"

int ResolveRootRepository(VLMXContext* context, char** name, int32_t* id) {
    if (const int begun = BeginOperation(context)) return begun;
    const CQMString mainline = ApiText(context->mainline);
    CQMString branch = ApiText(context->branch);
    if (branch.IsEmpty()) branch.Assign(mainline);
    int result = VLMX_OK;
    if (!CheckRootRepositoryArguments(mainline, branch, name, result)) return result;

    CSCMAPIBranchProperty command;
    command.m_Branch.Assign(branch);
    command.m_Mainline.Assign(mainline);
    result = RunApiCommand(*context, command);
    if (result != VLMX_OK) return result;
    CQMString root;
    int32_t rootId = -1;
    if (command.m_Kept) {
        root.Assign(command.m_Kept->createdFromPath);
        rootId = int32_t(command.m_Kept->GetId());
    }
    if (root.IsEmpty() && branch.Compare(mainline, false) == 0) {
        root.Assign(mainline);
        rootId = 0;
    }
    if (id) *id = rootId;
    // Success with nothing to name still leaves the caller a defined pointer.
    *name = nullptr;
    if (root.IsEmpty()) return VLMX_OK;
    *name = CopyResultText(root);
    return *name ? VLMX_OK : VLMX_ERR_OUT_OF_MEMORY;
}

int ResolveRootRepositoryText(VLMXContext* context, CQMString& root) {
    char* name = nullptr;
    int32_t id = 0;
    const int result = ResolveRootRepository(context, &name, &id);
    root = ApiText(name);
    std::free(name);
    return result;
}

extern "C" VLMX_API int vlmx_list_root_repo(VLMXContext* context, char** rootRepository) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        int32_t ignored = 0;
        return ResolveRootRepository(context, rootRepository, &ignored);
    });
}
