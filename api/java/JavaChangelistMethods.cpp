// The native methods of the changelists: creating one, committing one, and listing the pending
// and committed ones of the context's mainline.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"

namespace {

jobject RunChangelists(JNIEnv* env, jobject context, JavaList<Changelist>& list,
                       const JavaCall& call) {
    return RunJavaList(env, context, "VLMXGetChangelistsResult", list, &NewJavaChangelistArray,
                       "list", kJavaChangelistClass, "numOfChangelists", call);
}

}  // namespace

extern "C" {

VLMX_JAVA_METHOD(createChangelist)(JNIEnv* env, jclass, jobject context, jstring changeListName) {
    uint32_t id = 0;
    return RunJavaOperation(
        env, context, "VLMXCreateChangelistResult",
        [&](JavaArguments& in, VLMXContext& c) {
            const char* name = in.Text(changeListName, "changeListName");
            if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
            const int code = vlmx_create_changelist(&c, name, &id);
            if (code != VLMX_OK) id = 0;
            return code;
        },
        [&](JNIEnv* e, jclass type, jobject result) {
            return SetJavaIntField(e, type, result, "changeListID", jint(id));
        });
}

VLMX_JAVA_METHOD(commitChangelist)(JNIEnv* env, jclass, jobject context, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments&, VLMXContext& c) {
        return vlmx_commit_changelist(&c, uint32_t(changeListID));
    });
}

VLMX_JAVA_METHOD(getCommittedChangelists)(JNIEnv* env, jclass, jobject context, jint pageNum) {
    JavaList<Changelist> list;
    return RunChangelists(env, context, list, [&](JavaArguments&, VLMXContext& c) {
        return vlmx_get_committed_changelists(&c, uint32_t(pageNum), &list.items, &list.count);
    });
}

VLMX_JAVA_METHOD(getCommitedChangelistsForUser)
(JNIEnv* env, jclass, jobject context, jstring user, jint pageNum) {
    JavaList<Changelist> list;
    return RunChangelists(env, context, list, [&](JavaArguments& in, VLMXContext& c) {
        const char* name = in.Text(user, "user");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_committed_changelists_for_user(&c, name, uint32_t(pageNum), &list.items,
                                                       &list.count);
    });
}

VLMX_JAVA_METHOD(getPendingChangelists)(JNIEnv* env, jclass, jobject context) {
    JavaList<Changelist> list;
    return RunChangelists(env, context, list, [&](JavaArguments&, VLMXContext& c) {
        return vlmx_get_pending_changelists(&c, &list.items, &list.count);
    });
}

VLMX_JAVA_METHOD(getPendingChangelistsForUser)(JNIEnv* env, jclass, jobject context, jstring user) {
    JavaList<Changelist> list;
    return RunChangelists(env, context, list, [&](JavaArguments& in, VLMXContext& c) {
        const char* name = in.Text(user, "user");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_pending_changelists_for_user(&c, name, &list.items, &list.count);
    });
}

}  // extern "C"
