/* The public header as a C compiler reads it: the layouts of the context and the result
 * records and the result codes, for the C++ side to compare with its own reading. */
#include <stddef.h>

#include "api/c/vlmx.h"

const size_t vlmxContextLayoutInC[] = {
    sizeof(VLMXContext),
    offsetof(VLMXContext, size),
    offsetof(VLMXContext, cookie),
    offsetof(VLMXContext, mainline),
    offsetof(VLMXContext, branch),
    offsetof(VLMXContext, statusCallback),
    offsetof(VLMXContext, callbackData),
};

/* Per record: its size, then the offset of each field. */
#define VLMX_RECORD(type) sizeof(type),
#define VLMX_FIELD(type, field) offsetof(type, field),
const size_t vlmxRecordLayoutsInC[] = {
#include "tests/api/c/PublicRecordFields.inc"
};
#undef VLMX_RECORD
#undef VLMX_FIELD
const size_t vlmxRecordLayoutCountInC =
    sizeof vlmxRecordLayoutsInC / sizeof vlmxRecordLayoutsInC[0];

const int vlmxErrorCodesInC[] = {
    VLMX_OK,
    VLMX_ERR_FAILED,
    VLMX_ERR_INVALID_PARAMETER,
    VLMX_ERR_CONTEXT_NOT_INITIALIZED,
    VLMX_ERR_PROMOTE_NOT_COMPLETED,
    VLMX_ERR_REBASE_NOT_COMPLETED,
    VLMX_ERR_COOKIE_MISMATCH,
    VLMX_ERR_OUT_OF_MEMORY,
    VLMX_ERR_SOCKET_STARTUP,
    VLMX_ERR_ALREADY_CONNECTED,
};

/* Every exported function, called through a pointer of the type the header gives it. */
int (*const vlmxConnectInC)(const char*, uint32_t, const char*, const char*,
                            VLMXContext*) = vlmx_connect;
void (*const vlmxDisconnectInC)(VLMXContext*) = vlmx_disconnect;
char* (*const vlmxGetLastErrorInC)(int) = vlmx_get_last_error;
void (*const vlmxFreeStringInC)(char*) = vlmx_free_string;
void (*const vlmxFreeStringListInC)(char**, int32_t) = vlmx_free_stringlist;
void (*const vlmxFreeFilePropsInC)(VLMXFile*) = vlmx_free_file_props;
void (*const vlmxFreeRepoPropsInC)(VLMXRepo*) = vlmx_free_repo_props;
void (*const vlmxFreeShareInfoInC)(ShareInfo*) = vlmx_free_share_info;
void (*const vlmxFreeCheckoutInfoInC)(CheckoutInfo*) = vlmx_free_checkoutinfo;
void (*const vlmxFreeHistoryItemInC)(FileHistoryItem*) = vlmx_free_history_item;
void (*const vlmxFreeChangelistFileInC)(ChangelistFile*) = vlmx_free_changelist_file;
void (*const vlmxFreeChangelistInC)(Changelist*) = vlmx_free_changelist;
void (*const vlmxFreeLabelInC)(VLMXLabel*) = vlmx_free_label;
void (*const vlmxFreeBranchInC)(VLMXBranch*) = vlmx_free_branch;
void (*const vlmxFreeFilePropsListInC)(VLMXFile**, int32_t) = vlmx_free_file_propslist;
void (*const vlmxFreeRepoPropsListInC)(VLMXRepo**, int32_t) = vlmx_free_repo_propslist;
void (*const vlmxFreeCheckoutInfoListInC)(CheckoutInfo**, int32_t) = vlmx_free_checkoutinfo_list;
void (*const vlmxFreeHistoryItemListInC)(FileHistoryItem**, int32_t) = vlmx_free_history_itemlist;
void (*const vlmxFreeChangelistListInC)(Changelist**, int32_t) = vlmx_free_changelist_list;
void (*const vlmxFreeLabelListInC)(VLMXLabel**, int32_t) = vlmx_free_labellist;
void (*const vlmxFreeBranchListInC)(VLMXBranch**, int32_t) = vlmx_free_branchlist;
