// The native methods of a file's history and of the properties, check-outs and share state of
// a file and the properties of a repository.

#include <jni.h>

#include <cstdio>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"
#include "api/java/JniChecks.h"

namespace {

// The ordinal comes from OrdinalUnchecked, which lets a negative position through, and no range
// check follows here. The C function therefore receives whatever position the Java constant
// reported.
VLMXFileAction Action(int32_t ordinal) {
    return static_cast<VLMXFileAction>(ordinal);
}

// A result whose one field is a record object made from the C record; the record's texts are
// released by `release` whatever the outcome.
template <class Record>
jobject RunJavaRecord(JNIEnv* env, jobject context, const char* resultClass, Record& record,
                      const char* field, const char* recordClass,
                      jobject (*build)(JNIEnv*, const Record&), void (*release)(Record&),
                      const JavaCall& call) {
    // The frame runs `call` first and this fill afterwards, even when the arguments were refused
    // and `call` never reached the C function. `record` is held by reference, so it must be the
    // same variable that the caller's `call` fills.
    return RunJavaOperation(
        env, context, resultClass, call, [&](JNIEnv* e, jclass type, jobject result) {
            // With no result object there is nothing to attach a record to, so the build is
            // skipped; the release below still has to run.
            LocalRef<jobject> object(e, result ? build(e, record) : nullptr);
            // Must come after the build, which reads the record's texts, and before the return,
            // whose conditions can end early.
            release(record);
            char signature[160];
            // snprintf returns the length the whole text needs, so a cut-off signature shows as n
            // >= 160. A class name of 157 characters gives n = 159 and fits with its terminator;
            // one of 158 gives 160 and is refused.
            const int n = std::snprintf(signature, sizeof signature, "L%s;", recordClass);
            // A record that was not built, a signature that does not fit or a field that cannot be
            // set makes the fill false, and the frame then returns null instead of a result with
            // its code.
            return object && n > 0 && size_t(n) < sizeof signature &&
                   SetJavaObjectField(e, type, result, field, signature, object.get());
        });
}

// Adapts the C function, which takes a pointer, to the reference form RunJavaRecord expects. The
// record itself is a local variable of the native method; only what it points to is given up.
void ReleaseFile(VLMXFile& file) {
    vlmx_free_file_props(&file);
}
void ReleaseRepo(VLMXRepo& repo) {
    vlmx_free_repo_props(&repo);
}
void ReleaseShareInfo(ShareInfo& info) {
    vlmx_free_share_info(&info);
}

}  // namespace

extern "C" {

// The JVM finds this function by its exported name, which the macro builds from the word in
// brackets, so that word must match the native method's name in the Java class exactly.
VLMX_JAVA_METHOD(fileHistory)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename,
 jboolean workflowActions, jboolean customFieldActions, jobject action) {
    JavaList<FileHistoryItem> items;
    return RunJavaHistory(env, context, items, [&](JavaArguments& in, VLMXContext& c) {
        // The first failed conversion is the one reported, so the order here decides the error
        // detail. A null action together with an unusable repository text gives "action parameter
        // not defined."
        const int32_t kind = in.OrdinalUnchecked(action, "action");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        // The frame sees the failed conversion itself, sets the code and the detail and leaves the
        // context object untouched. This return only keeps the C function from being called; int()
        // gives both returns the one type that the lambda needs.
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // A null repository or filename does not count as a failed conversion: it arrives here as
        // NULL and is left to the C function's checks. The texts belong to `in` and last only for
        // this call.
        return vlmx_file_history(&c, repo, name, in.Flag(workflowActions),
                                 in.Flag(customFieldActions), Action(kind), &items.items,
                                 &items.count);
    });
}

VLMX_JAVA_METHOD(fileHistoryByDaterange)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename,
 jboolean workflowActions, jboolean customFieldActions, jobject action, jobject startDateTime,
 jobject endDateTime) {
    JavaList<FileHistoryItem> items;
    return RunJavaHistory(env, context, items, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.OrdinalUnchecked(action, "action");
        // A null date is refused ("startDateTime parameter not defined."), so null cannot stand
        // for an open end of the range. The order of the two dates is not compared here.
        const int64_t start = in.Seconds(startDateTime, "startDateTime");
        const int64_t end = in.Seconds(endDateTime, "endDateTime");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_file_history_by_daterange(&c, repo, name, in.Flag(workflowActions),
                                              in.Flag(customFieldActions), Action(kind), start, end,
                                              &items.items, &items.count);
    });
}

// The version bounds are plain ints that need no conversion and so cannot be refused by the frame;
// they go to the C function as Java gave them.
VLMX_JAVA_METHOD(fileHistoryByVersion)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename,
 jboolean workflowActions, jboolean customFieldActions, jobject action, jint startVersion,
 jint endVersion) {
    JavaList<FileHistoryItem> items;
    return RunJavaHistory(env, context, items, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.OrdinalUnchecked(action, "action");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_file_history_by_version(&c, repo, name, in.Flag(workflowActions),
                                            in.Flag(customFieldActions), Action(kind), startVersion,
                                            endVersion, &items.items, &items.count);
    });
}

VLMX_JAVA_METHOD(fileProperties)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring file) {
    VLMXFile record{};
    // Set before the call, so even when the arguments are refused the build and the release get a
    // record that is zero except for its size.
    record.size = sizeof record;
    // JNI field lookup is case-sensitive: this result class is asked for "Props", while
    // repoProperties asks its own for "props". The spelling must follow the Java class, because a
    // failed set turns the whole result into null.
    return RunJavaRecord(env, context, "VLMXFilePropertiesResult", record, "Props", kJavaFileClass,
                         &NewJavaFile, &ReleaseFile, [&](JavaArguments& in, VLMXContext& c) {
                             const char* repo = in.Text(repository, "repository");
                             const char* name = in.Text(file, "file");
                             if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                             return vlmx_file_properties(&c, repo, name, &record);
                         });
}

VLMX_JAVA_METHOD(repoProperties)(JNIEnv* env, jclass, jobject context, jstring repository) {
    VLMXRepo record{};
    record.size = sizeof record;
    // The types of the record, the build function and the release function must agree, since the
    // template deduces Record from all three.
    return RunJavaRecord(env, context, "VLMXRepoPropertiesResult", record, "props", kJavaRepoClass,
                         &NewJavaRepo, &ReleaseRepo, [&](JavaArguments& in, VLMXContext& c) {
                             const char* repo = in.Text(repository, "repository");
                             if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                             return vlmx_repo_properties(&c, repo, &record);
                         });
}

VLMX_JAVA_METHOD(fileShareInfo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring file) {
    // Lives on this method's stack and is captured by reference. That is sound because
    // RunJavaRecord runs both the call and the fill before it returns.
    ShareInfo record{};
    record.size = sizeof record;
    return RunJavaRecord(env, context, "VLMXFileShareInfoResult", record, "shareInfo",
                         kJavaShareInfoClass, &NewJavaShareInfo, &ReleaseShareInfo,
                         [&](JavaArguments& in, VLMXContext& c) {
                             const char* repo = in.Text(repository, "repository");
                             const char* name = in.Text(file, "file");
                             if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                             return vlmx_file_share_info(&c, repo, name, &record);
                         });
}

VLMX_JAVA_METHOD(fileCheckoutInfo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring file) {
    // A file's check-outs come as a list, so the array builder converts and releases them and no
    // release function is passed. A refused call still yields an empty array and numOfCheckouts 0.
    JavaList<CheckoutInfo> checkouts;
    return RunJavaList(env, context, "VLMXFileCheckoutInfoResult", checkouts,
                       &NewJavaCheckoutInfoArray, "checkoutInfo", kJavaCheckoutInfoClass,
                       "numOfCheckouts", [&](JavaArguments& in, VLMXContext& c) {
                           const char* repo = in.Text(repository, "repository");
                           const char* name = in.Text(file, "file");
                           if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                           return vlmx_file_checkout_info(&c, repo, name, &checkouts.items,
                                                          &checkouts.count);
                       });
}

}  // extern "C"
