// The promote and rebase functions: the context's branch promoted to its parent (whole, a
// repository or a file), or rebased from it (whole or a file; from the newest versions, a
// moment's, a label's or a snapshot branch's). Three bodies run the three commands' adapters;
// a run in which the server reports an entry that did not complete returns
// VLMX_ERR_PROMOTE_NOT_COMPLETED or VLMX_ERR_REBASE_NOT_COMPLETED with the result lines.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIPromoteRebase.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/RootRepository.h"
#include "api/c/vlmx.h"

namespace {

// Used only for a rebase from a label. A promote keeps the source kNewest, so its label may be
// empty without being refused by Prepare.
constexpr const char* kNoLabel = "Label parameter not defined.";
constexpr const char* kNoSnapshot = "Snapshot branch parameter not defined.";
constexpr const char* kBadTimestamp = "Timestamp parameter not valid.";
// The branch rebase checks its item with the others; it has none of its own.
constexpr const char* kWholeBranch = "/";

// Where a rebase takes its versions from.
enum class Source { kNewest, kTimestamp, kLabel, kSnapshot };

// What one exported function received.
struct Call {
    // Stays null for the functions that work on a whole branch; Promote and RebaseBranch then put
    // the looked-up root repository in its place. All pointers in this struct belong to the caller
    // and are only read during the call.
    const char* repository = nullptr;
    // The item within the repository, or kWholeBranch when the call covers everything in it.
    const char* fileName = nullptr;
    const char* label = nullptr;  // promote: applied; rebase: searched
    const char* labelToApply = nullptr;
    const char* snapshotBranch = nullptr;
    const char* comment = nullptr;
    // Read only when source is kTimestamp, so the 0 of other calls is never taken as a moment.
    int64_t timestamp = 0;
    // The default asks for no extra parameter. The promote functions and the two plain rebase
    // functions leave it as it is.
    Source source = Source::kNewest;
    // Set by vlmx_promote_branch (1) and vlmx_promote_repository (the caller's value); it stays 0
    // for single files and for every rebase.
    int recursive = 0;
    int skipServerAutoMerge = 0;
    int ignoreBrokenShareWarnings = 0;
};

// The fields every rebase function receives; the source is set by each.
Call RebaseCall(const char* comment, const char* labelToApply, int skipServerAutoMerge,
                int ignoreBrokenShareWarnings, const char* repository = nullptr,
                const char* fileName = nullptr) {
    // The text parameters all have the same type, so the compiler does not notice swapped
    // arguments. The order here is comment, labelToApply, the two flags, then repository and
    // fileName, which differs from the order of the exported file functions.
    Call call;
    call.repository = repository;
    call.fileName = fileName;
    call.comment = comment;
    call.labelToApply = labelToApply;
    call.skipServerAutoMerge = skipServerAutoMerge;
    call.ignoreBrokenShareWarnings = ignoreBrokenShareWarnings;
    return call;
}

// All exported functions of this group run inside this wrapper, which turns an exception into
// VLMX_ERR_OUT_OF_MEMORY before it can reach a C caller.
template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

// Returns the code as well as setting the detail, so that a check can refuse and leave in one
// statement.
int Refuse(const char* detail) {
    SetLastErrorDetail(detail);
    return VLMX_ERR_INVALID_PARAMETER;
}

// The frame's checks and the source the call names: the parameters filled (a flag is true when
// non-zero), or a result other than 0.
int Prepare(VLMXContext* context, const Call& call, MergeParameters& out) {
    // Must come first: the next line dereferences context, and a refused context ends the call
    // here.
    if (const int begun = BeginOperation(context)) return begun;
    out.branch = ApiText(context->branch);
    out.item = ApiText(call.fileName);
    // Empty for whole-branch calls at this stage. Their root lookup has to follow Prepare, because
    // this assignment would overwrite its result.
    out.repository = ApiText(call.repository);
    out.comment = ApiText(call.comment);
    out.label = ApiText(call.label);
    out.labelToApply = ApiText(call.labelToApply);
    out.snapshotBranch = ApiText(call.snapshotBranch);
    // The C flags become bool by comparison with 0, so 2 or -1 counts as true just like 1.
    out.recursive = call.recursive != 0;
    out.skipServerAutoMerge = call.skipServerAutoMerge != 0;
    out.ignoreBrokenShareWarnings = call.ignoreBrokenShareWarnings != 0;
    // Each of these three checks applies to its own source only. A rebase from a snapshot, for
    // example, never fails for an empty label.
    if (call.source == Source::kLabel && out.label.IsEmpty()) return Refuse(kNoLabel);
    if (call.source == Source::kSnapshot && out.snapshotBranch.IsEmpty())
        return Refuse(kNoSnapshot);
    // A moment the calendar cannot hold is refused, never sent as something else.
    if (call.source == Source::kTimestamp && !out.timestamp.SetFromTimeT(call.timestamp)) {
        return Refuse(kBadTimestamp);
    }
    return VLMX_OK;
}

// Runs the adapter and reads it out: the code for entries that did not complete, with their
// lines as the detail, else what the run gave.
template <class Adapter>
int RunMerge(VLMXContext& context, Adapter& command, int notCompleted) {
    // Set before the run so that a 0 afterwards can only come from the run itself. A run that
    // reports nothing about its entries, such as one refused early, keeps the 1 and returns its
    // own result.
    command.m_Completed = 1;
    const int result = RunApiCommand(context, command);
    // Tested before result is looked at, so entries that did not complete decide the return value
    // even when RunApiCommand gave VLMX_OK. The output lines then replace the detail set so far.
    if (!command.m_Completed) {
        SetLastErrorDetail(command.GetOutputText());
        return notCompleted;
    }
    return result;
}

// Serves all three promote functions with one adapter; they differ in the fields of call and in
// wholeBranch. With wholeBranch the repository comes from the server lookup, otherwise from the
// caller.
int Promote(VLMXContext* context, const Call& call, bool wholeBranch) {
    MergeParameters parameters;
    if (const int prepared = Prepare(context, call, parameters)) return prepared;
    if (wholeBranch) {
        // A failed lookup ends the promote with the lookup's code, before any argument check.
        if (const int looked = ResolveRootRepositoryText(context, parameters.repository))
            return looked;
    }
    int result = VLMX_OK;
    // Runs after the lookup so that it sees the repository that will really be sent.
    if (!CheckItemArguments(parameters.repository, parameters.item, parameters.branch, result)) {
        return result;
    }
    CSCMAPIPromotefile command;
    command.SetParameters(parameters);
    return RunMerge(*context, command, VLMX_ERR_PROMOTE_NOT_COMPLETED);
}

// Takes call by value because it sets the item itself; the exported functions leave fileName null.
int RebaseBranch(VLMXContext* context, Call call) {
    call.fileName = kWholeBranch;
    MergeParameters parameters;
    if (const int prepared = Prepare(context, call, parameters)) return prepared;
    // The order is the same as in Promote: Prepare fills the parameters, the lookup replaces the
    // empty repository, and the check then sees both.
    if (const int looked = ResolveRootRepositoryText(context, parameters.repository)) return looked;
    int result = VLMX_OK;
    if (!CheckItemArguments(parameters.repository, parameters.item, parameters.branch, result)) {
        return result;
    }
    CSCMAPIRebase command;
    command.SetParameters(parameters);
    return RunMerge(*context, command, VLMX_ERR_REBASE_NOT_COMPLETED);
}

// The file counterpart of RebaseBranch. Repository and item are the caller's, so there is no root
// lookup, and the command has an adapter of its own.
int RebaseFile(VLMXContext* context, const Call& call) {
    MergeParameters parameters;
    if (const int prepared = Prepare(context, call, parameters)) return prepared;
    int result = VLMX_OK;
    if (!CheckItemArguments(parameters.repository, parameters.item, parameters.branch, result)) {
        return result;
    }
    CSCMAPIRebasefile command;
    command.SetParameters(parameters);
    return RunMerge(*context, command, VLMX_ERR_REBASE_NOT_COMPLETED);
}

}  // namespace

// The repository is left null, and the true passed to Promote has the root looked up. The item "/"
// with recursive 1 then covers the whole branch.
extern "C" VLMX_API int vlmx_promote_branch(VLMXContext* context, const char* label,
                                            const char* comment, int skipServerAutoMerge,
                                            int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call;
        call.fileName = kWholeBranch;
        call.label = label;
        call.comment = comment;
        call.recursive = 1;
        call.skipServerAutoMerge = skipServerAutoMerge;
        call.ignoreBrokenShareWarnings = ignoreBrokenShareWarnings;
        return Promote(context, call, true);
    });
}

// Leaves recursive at 0, since a single file has nothing below it.
extern "C" VLMX_API int vlmx_promote_file(VLMXContext* context, const char* repository,
                                          const char* filename, const char* label,
                                          const char* comment, int skipServerAutoMerge,
                                          int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call;
        call.repository = repository;
        call.fileName = filename;
        call.label = label;
        call.comment = comment;
        call.skipServerAutoMerge = skipServerAutoMerge;
        call.ignoreBrokenShareWarnings = ignoreBrokenShareWarnings;
        return Promote(context, call, false);
    });
}

// Uses the item "/" like vlmx_promote_branch, but within the repository the caller names, so
// Promote gets false and looks up no root. The caller decides whether the repositories below are
// included.
extern "C" VLMX_API int vlmx_promote_repository(VLMXContext* context, const char* repository,
                                                const char* label, const char* comment,
                                                int recursive, int skipServerAutoMerge,
                                                int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call;
        call.repository = repository;
        call.fileName = kWholeBranch;
        call.label = label;
        call.comment = comment;
        call.recursive = recursive;
        call.skipServerAutoMerge = skipServerAutoMerge;
        call.ignoreBrokenShareWarnings = ignoreBrokenShareWarnings;
        return Promote(context, call, false);
    });
}

// Sets no source, so the rebase takes the newest versions.
extern "C" VLMX_API int vlmx_rebase_branch(VLMXContext* context, const char* comment,
                                           const char* labelToApply, int skipServerAutoMerge,
                                           int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call =
            RebaseCall(comment, labelToApply, skipServerAutoMerge, ignoreBrokenShareWarnings);
        return RebaseBranch(context, call);
    });
}

// The source has to be set along with the timestamp. With the time alone the call would stay at
// kNewest and the moment would be ignored.
extern "C" VLMX_API int vlmx_rebase_branch_from_timestamp(VLMXContext* context, int64_t timestamp,
                                                          const char* comment,
                                                          const char* labelToApply,
                                                          int skipServerAutoMerge,
                                                          int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call =
            RebaseCall(comment, labelToApply, skipServerAutoMerge, ignoreBrokenShareWarnings);
        call.source = Source::kTimestamp;
        call.timestamp = timestamp;
        return RebaseBranch(context, call);
    });
}

// Takes two labels that must not be mixed up: label selects the versions to rebase from and is
// required, while labelToApply is handed on separately and is not checked by Prepare.
extern "C" VLMX_API int vlmx_rebase_branch_from_label(VLMXContext* context, const char* label,
                                                      const char* comment, const char* labelToApply,
                                                      int skipServerAutoMerge,
                                                      int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call =
            RebaseCall(comment, labelToApply, skipServerAutoMerge, ignoreBrokenShareWarnings);
        call.source = Source::kLabel;
        call.label = label;
        return RebaseBranch(context, call);
    });
}

// An empty snapshot branch is refused in Prepare, before the root lookup asks the server.
extern "C" VLMX_API int vlmx_rebase_branch_from_snapshot(
    VLMXContext* context, const char* snapshotBranch, const char* comment, const char* labelToApply,
    int skipServerAutoMerge, int ignoreBrokenShareWarnings) {
    return Guarded([&] {
        Call call =
            RebaseCall(comment, labelToApply, skipServerAutoMerge, ignoreBrokenShareWarnings);
        call.source = Source::kSnapshot;
        call.snapshotBranch = snapshotBranch;
        return RebaseBranch(context, call);
    });
}

// In the four file functions labelToApply is the last parameter, while the branch functions have
// it right after comment.
extern "C" VLMX_API int vlmx_rebase_file(VLMXContext* context, const char* repository,
                                         const char* filename, const char* comment,
                                         int skipServerAutoMerge, int ignoreBrokenShareWarnings,
                                         const char* labelToApply) {
    return Guarded([&] {
        Call call = RebaseCall(comment, labelToApply, skipServerAutoMerge,
                               ignoreBrokenShareWarnings, repository, filename);
        return RebaseFile(context, call);
    });
}

// A moment that cannot be converted is refused in Prepare, before repository and file name are
// checked.
extern "C" VLMX_API int vlmx_rebase_file_from_timestamp(
    VLMXContext* context, const char* repository, const char* filename, int64_t timestamp,
    const char* comment, int skipServerAutoMerge, int ignoreBrokenShareWarnings,
    const char* labelToApply) {
    return Guarded([&] {
        Call call = RebaseCall(comment, labelToApply, skipServerAutoMerge,
                               ignoreBrokenShareWarnings, repository, filename);
        call.source = Source::kTimestamp;
        call.timestamp = timestamp;
        return RebaseFile(context, call);
    });
}

// As in the branch version, label chooses the versions and labelToApply travels in its own field.
extern "C" VLMX_API int vlmx_rebase_file_from_label(VLMXContext* context, const char* repository,
                                                    const char* filename, const char* label,
                                                    const char* comment, int skipServerAutoMerge,
                                                    int ignoreBrokenShareWarnings,
                                                    const char* labelToApply) {
    return Guarded([&] {
        Call call = RebaseCall(comment, labelToApply, skipServerAutoMerge,
                               ignoreBrokenShareWarnings, repository, filename);
        call.source = Source::kLabel;
        call.label = label;
        return RebaseFile(context, call);
    });
}

// Sets source and snapshotBranch together; Prepare tests the name only because the source says so.
extern "C" VLMX_API int vlmx_rebase_file_from_snapshot(VLMXContext* context, const char* repository,
                                                       const char* filename,
                                                       const char* snapshotBranch,
                                                       const char* comment, int skipServerAutoMerge,
                                                       int ignoreBrokenShareWarnings,
                                                       const char* labelToApply) {
    return Guarded([&] {
        Call call = RebaseCall(comment, labelToApply, skipServerAutoMerge,
                               ignoreBrokenShareWarnings, repository, filename);
        call.source = Source::kSnapshot;
        call.snapshotBranch = snapshotBranch;
        return RebaseFile(context, call);
    });
}
