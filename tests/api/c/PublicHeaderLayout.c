/* The public header as a C compiler reads it: the context's layout and the result codes, for
 * the C++ side to compare with its own reading. */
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
int (*const vlmxConnectInC)(const char*, uint32_t, const char*, const char*, VLMXContext*) =
    vlmx_connect;
void (*const vlmxDisconnectInC)(VLMXContext*) = vlmx_disconnect;
char* (*const vlmxGetLastErrorInC)(int) = vlmx_get_last_error;
void (*const vlmxFreeStringInC)(char*) = vlmx_free_string;
