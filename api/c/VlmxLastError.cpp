// vlmx_get_last_error: the fixed text of a result code, or the server's status text, followed
// by the last call's detail.

#include <cstdlib>
#include <cstring>

#include "api/c/ApiFrame.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "commands/CSCMCLIApp.h"

namespace {

constexpr const char* kUnknownError = "Unknown error.";

struct FixedText {
    int code;
    const char* text;
};

// Success, the initial code of a command and the interface's own codes; every other code from
// 2 to 255 is a server status. Success has no text of its own.
constexpr FixedText kFixedTexts[] = {
    {VLMX_OK, ""},
    {VLMX_ERR_FAILED, "Invalid database."},
    {VLMX_ERR_INVALID_PARAMETER, "Invalid parameter."},
    {VLMX_ERR_CONTEXT_NOT_INITIALIZED, "Context not intialized."},
    {VLMX_ERR_PROMOTE_NOT_COMPLETED, kUnknownError},
    {VLMX_ERR_REBASE_NOT_COMPLETED, kUnknownError},
    {VLMX_ERR_COOKIE_MISMATCH, "Cookie value in context does not match session cookie for login."},
    {VLMX_ERR_OUT_OF_MEMORY, "API was unable to malloc memory for result."},
    {VLMX_ERR_SOCKET_STARTUP, kUnknownError},
    {VLMX_ERR_ALREADY_CONNECTED, "Connecting failed because previous session was still connected."},
};

void SetCodeText(int code, CQMString& text) {
    for (const FixedText& fixed : kFixedTexts) {
        if (fixed.code == code) {
            text.SetFromUtf8Text(fixed.text);
            return;
        }
    }
    // Codes the library never returns (below -107, -99 to -1, above 255) have no status text.
    if (code >= 2 && code <= 255) CSCMCLIApp::Instance().GetCmdStatText(uint8_t(code), text);
    if (text.IsEmpty()) text.SetFromUtf8Text(kUnknownError);
}

char* LastError(int code) {
    CQMString text;
    SetCodeText(code, text);
    const CQMString detail = GetLastErrorDetail();
    if (!detail.IsEmpty() && !CQMString::Equals(&detail, &text)) {
        text.AppendUtf8(" : [");
        text.AppendString(&detail);
        text.AppendUtf8("]");
    }
    if (text.IsEmpty()) return nullptr;
    char* copy = static_cast<char*>(std::malloc(text.GetLength() + 1));
    if (copy) std::memcpy(copy, text.GetText(), text.GetLength() + 1);
    return copy;
}

}  // namespace

extern "C" VLMX_API char* vlmx_get_last_error(int code) {
    return WithoutExceptions(static_cast<char*>(nullptr), [&] { return LastError(code); });
}
