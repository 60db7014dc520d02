#include "api/java/JavaObjects.h"

#include "api/c/vlmx.h"
#include "api/java/JavaFields.h"
#include "api/java/JavaText.h"
#include "api/java/JniChecks.h"

jobject NewJavaObject(JNIEnv* env, const char* className) {
    if (!env) return nullptr;
    LocalRef<jclass> type(env, FindJavaClass(env, className));
    if (!type) return nullptr;
    const jmethodID init = env->GetMethodID(type.get(), "<init>", "()V");
    if (CheckJniException(env, "<init> ()V") || !init) return nullptr;
    jobject object = env->NewObject(type.get(), init);
    if (CheckJniException(env, "NewObject")) return nullptr;
    return object;
}

jobject NewJavaResult(JNIEnv* env, int code, const char* className) {
    LocalRef<jobject> result(env, NewJavaObject(env, className));
    if (!result) return nullptr;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, result.get()));
    if (!SetJavaIntField(env, type.get(), result.get(), "result", code)) return nullptr;
    return result.release();
}

jobjectArray NewJavaObjectArray(JNIEnv* env, const char* elementClass, int32_t count,
                                jobject initial) {
    if (!env || count < 0) return nullptr;
    LocalRef<jclass> type(env, FindJavaClass(env, elementClass));
    if (!type) return nullptr;
    jobjectArray array = env->NewObjectArray(count, type.get(), initial);
    if (CheckJniException(env, "NewObjectArray")) return nullptr;
    return array;
}

namespace {

jobjectArray StringArrayOf(JNIEnv* env, int32_t count, char** list) {
    if (count < 0 || (!list && count > 0)) return nullptr;
    LocalRef<jstring> empty(env, NewJavaString(env, ""));
    if (!empty) return nullptr;
    jobjectArray array = NewJavaObjectArray(env, "java/lang/String", count, empty.get());
    if (!array) return nullptr;
    for (int32_t k = 0; k < count; ++k) {
        if (!list[k]) continue;
        LocalRef<jstring> text(env, NewJavaString(env, list[k]));
        if (!text) continue;
        env->SetObjectArrayElement(array, k, text.get());
        CheckJniException(env, "SetObjectArrayElement");
    }
    return array;
}

}  // namespace

bool NewJavaStringArray(JNIEnv* env, jobject owner, jclass ownerClass, const char* field,
                        int32_t count, char** list, bool release) {
    bool stored = false;
    if (env) {
        LocalRef<jobjectArray> array(env, StringArrayOf(env, count, list));
        if (array) {
            stored = SetJavaObjectField(env, ownerClass, owner, field, "[Ljava/lang/String;",
                                        array.get());
        }
    }
    if (release) vlmx_free_stringlist(list, count);
    return stored;
}
