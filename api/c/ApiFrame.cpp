#include "api/c/ApiFrame.h"

#include "api/c/LastErrorDetail.h"
#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLICommand.h"

int32_t LiveSessionCookie() {
    return int32_t(CSCMCLIApp::Instance().GetSessionId());
}

int BeginOperation(const VLMXContext* context) {
    ClearLastErrorDetail();
    if (!context) {
        SetLastErrorDetail(kContextNotInitializedText);
        return VLMX_ERR_CONTEXT_NOT_INITIALIZED;
    }
    const int32_t live = LiveSessionCookie();
    if (context->cookie != live) {
        SetLastErrorDetail(kCookieMismatchText);
        return VLMX_ERR_COOKIE_MISMATCH;
    }
    // Both -1: the session would log in again with the command's empty connection values.
    if (live == int32_t(kNoSessionId)) {
        SetLastErrorDetail(kNoSessionText);
        return VLMX_ERR_FAILED;
    }
    return VLMX_OK;
}

CQMString ApiText(const char* text) {
    CQMString s;
    s.SetFromText(text ? text : "");
    return s;
}

namespace {

void FollowSessionCookie(VLMXContext& context) {
    const int32_t live = LiveSessionCookie();
    if (context.cookie != live) context.cookie = live;
}

}  // namespace

int RunApiCommand(VLMXContext& context, CSCMCLICommand& command) {
    command.callerContext.statusCallback = context.statusCallback;
    command.callerContext.callbackData = context.callbackData;
    int result = VLMX_OK;
    int executed = 0;
    try {
        executed = CSCMCLIApp::Instance().ExecuteCommand(command);
    } catch (...) {
        // A command that a failed allocation ended keeps what it reported so far (the files it
        // did not place) as the detail of the frame's failure.
        FollowSessionCookie(context);
        SetLastErrorDetail(command.GetErrorText());
        throw;
    }
    if (executed == 0) {
        // A call the status callback made and the session refused left its detail; this
        // call succeeded. A secondary step that failed after the work was done is the detail.
        if (command.lateFailureText.IsEmpty()) {
            ClearLastErrorDetail();
        } else {
            SetLastErrorDetail(command.lateFailureText);
        }
    } else {
        // A secondary step that failed after work that went in is named behind the reason.
        CQMString detail(command.GetErrorText());
        detail.AppendString(&command.lateFailureText);
        SetLastErrorDetail(detail);
        // A failure is never a success: a command that failed without setting a code still
        // fails.
        result = command.errorCode != 0 ? int(command.errorCode) : int(VLMX_ERR_FAILED);
    }
    FollowSessionCookie(context);
    return result;
}
