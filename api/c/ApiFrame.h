#pragma once
// The frame every exported operation runs in: the context and cookie checks before anything
// is sent, the conversion of its text arguments, and the run of its command through the
// session with the outcome turned into a result code and the last-error detail.

#include <cstdint>

#include "api/c/vlmx.h"
#include "core/text/CQMString.h"

class CSCMCLICommand;

// The detail texts the frame sets itself.
inline constexpr const char* kContextNotInitializedText = "Context not intialized.";
inline constexpr const char* kCookieMismatchText =
    "Cookie value in context does not match session cookie for login.";
inline constexpr const char* kNoSessionText = "No session is open: connect first.";

// Empties the detail, then: a null context gives -101, a cookie other than the live session
// id -104 (the cookie left as it is), and no open session at all 1 (VLMX_ERR_FAILED), so that
// an operation after vlmx_disconnect sends nothing. 0 lets the operation go on.
int BeginOperation(const VLMXContext* context);

// A text argument as the commands take it: null gives the empty string.
CQMString ApiText(const char* text);

// Sends the command's output to the context's status callback while it runs, runs it through
// the session and answers 0 (with the command's late failure, if any, as the detail), or the
// command's error code with its error text and late failure as the detail (1 when a failed
// command left its code at 0). What the command throws goes on, with its error text so far as
// the detail. Whatever the outcome, the context's cookie follows the session id afterwards.
int RunApiCommand(VLMXContext& context, CSCMCLICommand& command);

// The session id as the context's cookie holds it.
int32_t LiveSessionCookie();

// Runs the body of an exported function so that nothing thrown inside (only a failed
// allocation throws) ever crosses into the caller's C code: the function returns failed then.
template <class Result, class Body>
Result WithoutExceptions(Result failed, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failed;
    }
}
template <class Body>
void WithoutExceptions(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}
