// vlmx_get_labels: the labels of the context's mainline that pass the caller's filters, as
// records the caller releases with vlmx_free_labellist.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPILsLabel.h"
#include "api/c/FlagArgument.h"
#include "api/c/ResultAllocation.h"
#include "api/c/ResultRecordFillers.h"
#include "api/c/vlmx.h"

// Null, empty or invalid arguments are left to CheckLabelListArguments, which gets result by
// reference and sets the code returned on refusal. The body starts with BeginOperation because the
// next steps read context->mainline and dereference context.
extern "C" VLMX_API int vlmx_get_labels(VLMXContext* context, int showHidden, const char* owner,
                                        int global, VLMXLabel*** labelArray, int* count) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), [&] {
        if (const int begun = BeginOperation(context)) return begun;
        CSCMAPILsLabel command;
        command.m_Mainline = ApiText(context->mainline);
        int result = VLMX_OK;
        if (!CheckLabelListArguments(count, labelArray, command.m_Mainline, result)) {
            return result;
        }
        command.m_Owner = ApiText(owner);
        command.m_ShowHidden = FlagArgument(showHidden);
        command.m_GlobalOnly = FlagArgument(global);
        result = RunApiCommand(*context, command);
        // A run without a label list is no error: VLMX_OK goes back and MakeRecordArray is not
        // called.
        if (result != VLMX_OK || !command.m_Labels) return result;
        const CSCMEnhancedLabelList& labels = *command.m_Labels;
        return MakeRecordArray(
            labels.GetCount(), *labelArray, *count,
            [&](uint32_t i) {
                // MakeRecordArray counts from 0 and RecordAt from 1, so index 0 reads record 1.
                return static_cast<const CSCMEnhancedLabel*>(labels.RecordAt(i + 1));
            },
            [](VLMXLabel* record, const CSCMEnhancedLabel& label) {
                return MakeVLMXLabel(record, &label);
            });
    });
}
