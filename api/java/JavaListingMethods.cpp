// The native methods of the listings and searches: the files and sub-repositories of a
// repository, the searches of a branch's files, the mainlines and the child branches.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"
#include "api/java/JavaObjects.h"
#include "api/java/JniChecks.h"

namespace {

using FileSearch = int (*)(VLMXContext*, const char*, VLMXFile***, int*);

// Every listing and search of files takes one text and answers VLMXSearchFileResult.
jobject RunFileSearch(JNIEnv* env, jobject context, jstring text, FileSearch search) {
    // Shared by the five methods below, which differ only in the C function they pass. The list
    // stays alive until RunJavaFileList has converted and released it.
    JavaList<VLMXFile> files;
    return RunJavaFileList(env, context, files, [&](JavaArguments& in, VLMXContext& c) {
        // The detail of a refusal names "text" whichever method was called, so a bad label in
        // searchFilesByLabel is reported as "text parameter not valid."
        const char* value = in.Text(text, "text");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // On failure the list normally keeps its initial NULL and 0, from which the builder makes
        // an empty array.
        return search(&c, value, &files.items, &files.count);
    });
}

}  // namespace

extern "C" {

VLMX_JAVA_METHOD(listFilesInRepo)(JNIEnv* env, jclass, jobject context, jstring repository) {
    return RunFileSearch(env, context, repository, &vlmx_list_files_in_repo);
}

VLMX_JAVA_METHOD(searchFilesByName)(JNIEnv* env, jclass, jobject context, jstring filename) {
    return RunFileSearch(env, context, filename, &vlmx_search_files_by_name);
}

// The pattern travels in `filename` and is not examined here; the C function gets it as written.
VLMX_JAVA_METHOD(searchFilesByRegex)(JNIEnv* env, jclass, jobject context, jstring filename) {
    return RunFileSearch(env, context, filename, &vlmx_search_files_by_regex);
}

VLMX_JAVA_METHOD(searchFilesByCheckoutUser)
(JNIEnv* env, jclass, jobject context, jstring username) {
    return RunFileSearch(env, context, username, &vlmx_search_files_by_checkout_user);
}

VLMX_JAVA_METHOD(searchFilesByLabel)(JNIEnv* env, jclass, jobject context, jstring label) {
    return RunFileSearch(env, context, label, &vlmx_search_files_by_label);
}

// Cannot go through RunFileSearch, since its records, result class and field names are those of
// repositories.
VLMX_JAVA_METHOD(listSubrepos)(JNIEnv* env, jclass, jobject context, jstring repository) {
    JavaList<VLMXRepo> repos;
    return RunJavaList(env, context, "VLMXRepoListResult", repos, &NewJavaRepoArray, "repos",
                       kJavaRepoClass, "numOfRepos", [&](JavaArguments& in, VLMXContext& c) {
                           const char* repo = in.Text(repository, "repository");
                           if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                           return vlmx_list_subrepos(&c, repo, &repos.items, &repos.count);
                       });
}

VLMX_JAVA_METHOD(getMainlines)(JNIEnv* env, jclass, jobject context) {
    // The names are plain strings, not records, so JavaList and its builders do not fit. Both
    // variables are captured by reference: the call fills them and the fill reads them.
    char** names = nullptr;
    int count = 0;
    return RunJavaOperation(
        env, context, "VLMXGetMainlinesResult",
        [&](JavaArguments&, VLMXContext& c) { return vlmx_get_mainlines(&c, &names, &count); },
        [&](JNIEnv* e, jclass type, jobject result) {
            // Kept in a variable of its own instead of being joined to the next step with &&. A
            // failed count would then skip NewJavaStringArray, and with it the release of the
            // list.
            const bool counted = SetJavaIntField(e, type, result, "numOfMainlines", count);
            // Releases the list whatever the outcome.
            const bool stored =
                NewJavaStringArray(e, result, type, "Mainlines", count, names, true);
            // The list has been released by now, so the pointer is cleared to keep it from being
            // used again.
            names = nullptr;
            return counted && stored;
        });
}

VLMX_JAVA_METHOD(getBranches)(JNIEnv* env, jclass, jobject context, jboolean includeHidden) {
    JavaList<VLMXBranch> branches;
    // The fill is written out here because its outcome rests on the count alone, whereas
    // RunJavaList returns whatever SetJavaListResult answers.
    return RunJavaOperation(
        env, context, "VLMXGetBranchesResult",
        [&](JavaArguments& in, VLMXContext& c) {
            return vlmx_get_branches(&c, in.Flag(includeHidden), &branches.items, &branches.count);
        },
        [&](JNIEnv* e, jclass type, jobject result) {
            const bool counted = SetJavaIntField(e, type, result, "numOfBranches", branches.count);
            // A branch array that cannot be built leaves the field null in a valid result.
            LocalRef<jobjectArray> array(e, NewJavaBranchArray(e, branches.items, branches.count));
            // The builder has already taken and released the C list, whether or not it made an
            // array.
            branches.items = nullptr;
            if (array) {
                // The leading [ makes this the signature of an array of VLMXBranch. The answer of
                // the setter is not used, so it cannot turn the result into null.
                SetJavaObjectField(e, type, result, "branches",
                                   "[Lcom/orvanta/divarivedaz/api/VLMXBranch;", array.get());
            }
            // False only when the count could not be set, as happens when there is no result
            // object; the frame then returns null.
            return counted;
        });
}

}  // extern "C"
