// The share, break-share, rollback and undo check-out functions: each fills its command's
// adapter straight from the C arguments and runs it, so nothing is parsed or asked. The
// branch is always the context's.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIRollback.h"
#include "api/c/CSCMAPIShare.h"
#include "api/c/CSCMAPIUncheckout.h"
#include "api/c/FlagArgument.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "core/text/CQMStringList.h"

namespace {

// Runs share, break-share, rollback and undo check-out requests for C callers. Each body opens the
// operation, turns the C texts into strings, checks them, fills a command object on the stack and
// returns the code of RunApiCommand. The first step that fails ends the call with its own code, so
// a command is filled only from arguments that passed. The share functions meet in RunShare and
// the break functions in RunBreakShare, while undo and rollback carry their own bodies.
// BeginOperation has to come first, ahead of the reads of context->branch.
constexpr const char* kNoDestination = "Destination repository parameter not defined.";

// Hands WithoutExceptions the body and -105 as the fallback code. The enumerator is cast so that
// the fallback is a plain int, the type the bodies return.
template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

// A text the validators do not know; false with -100 and the detail.
bool Refuse(bool refused, const char* detail, int& result) {
    // The sense is turned round: refused false gives true, so the call reads as a passed check in
    // a chain, and result and the detail stay untouched.
    if (!refused) return true;
    SetLastErrorDetail(detail);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}

// Share of one file (fileName) or of the whole repository (fileName null).
int RunShare(VLMXContext* context, const char* repositoryArgument, const char* fileName,
             const char* destinationArgument, const char* comment, int recursive) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString repository = ApiText(repositoryArgument);
        const CQMString branch = ApiText(context->branch);
        const CQMString destination = ApiText(destinationArgument);
        // The whole repository passes the file check with a name that is not used.
        const CQMString file = fileName ? ApiText(fileName) : CQMString("NotUsed");
        int result = VLMX_OK;
        // The item check runs first and || stops at the first failure, so the missing destination
        // is reported only when repository, file and branch have passed. Either check leaves its
        // code in result.
        if (!CheckItemArguments(repository, file, branch, result) ||
            !Refuse(destination.IsEmpty(), kNoDestination, result)) {
            return result;
        }
        CQMStringList files;
        // An empty list is what stands for the whole repository; the placeholder name used for the
        // check must never get into it.
        if (fileName) files.AddString(file);
        CSCMAPIShareFile command;
        command.SetParameters(*context, files, branch, repository, destination, ApiText(comment),
                              FlagArgument(recursive));
        return RunApiCommand(*context, command);
    });
}

// Takes a file name or "/" for the repository's files. Unlike RunShare it has no null case of its
// own: fileName goes through the same conversion and check whatever it is.
int RunBreakShare(VLMXContext* context, const char* repositoryArgument, const char* fileName,
                  const char* comment, int recursive) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString repository = ApiText(repositoryArgument);
        const CQMString branch = ApiText(context->branch);
        const CQMString file = ApiText(fileName);
        int result = VLMX_OK;
        if (!CheckItemArguments(repository, file, branch, result)) {
            return result;
        }
        CSCMAPIBreakShare command;
        // The order here is file, branch, repository, while CheckItemArguments takes repository,
        // file, branch.
        command.SetParameters(*context, file, branch, repository, ApiText(comment),
                              FlagArgument(recursive));
        return RunApiCommand(*context, command);
    });
}

}  // namespace

extern "C" VLMX_API int vlmx_undo_checkout(VLMXContext* context, const char* repository,
                                           const char* filename) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString repositoryText = ApiText(repository);
        const CQMString branch = ApiText(context->branch);
        const CQMString file = ApiText(filename);
        int result = VLMX_OK;
        if (!CheckItemArguments(repositoryText, file, branch, result)) return result;
        CSCMAPIUncheckout command;
        // Undo passes neither a comment nor a flag: the three texts name the check-out.
        command.SetParameters(*context, file, branch, repositoryText);
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_rollback_file(VLMXContext* context, const char* repository,
                                           const char* filename, const char* comment,
                                           unsigned int version) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString repositoryText = ApiText(repository);
        const CQMString branch = ApiText(context->branch);
        const CQMString file = ApiText(filename);
        int result = VLMX_OK;
        if (!CheckItemArguments(repositoryText, file, branch, result)) return result;
        CSCMAPIRollback command;
        // The comment stands before the repository here, the reverse of the break-share call. The
        // version goes on as given, 0 included, since the check above covers only the texts.
        command.SetParameters(*context, file, branch, ApiText(comment), repositoryText,
                              uint32_t(version));
        return RunApiCommand(*context, command);
    });
}

// Gives the same request as vlmx_break_share_by_repo with recursive 0 when filename is "/".
extern "C" VLMX_API int vlmx_break_share(VLMXContext* context, const char* repository,
                                         const char* filename, const char* comment) {
    return RunBreakShare(context, repository, filename, comment, 0);
}

extern "C" VLMX_API int vlmx_break_share_by_repo(VLMXContext* context, const char* repository,
                                                 const char* comment, int recursive) {
    return RunBreakShare(context, repository, "/", comment, recursive);
}

extern "C" VLMX_API int vlmx_share_file(VLMXContext* context, const char* repository,
                                        const char* filename, const char* destRepository,
                                        const char* comment) {
    // A missing file name is refused by the file check, never read as the whole repository.
    return RunShare(context, repository, filename ? filename : "", destRepository, comment, 0);
}

// The null file name selects the whole repository in RunShare; an empty text would be checked as a
// file name instead.
extern "C" VLMX_API int vlmx_share_repository(VLMXContext* context, const char* repository,
                                              const char* destRepository, const char* comment,
                                              int recursive) {
    return RunShare(context, repository, nullptr, destRepository, comment, recursive);
}
