/*
 * Wraps JNI lookups so that a failure comes back as null with no exception left pending. The
 * wrappers share one path: a null environment or class returns at once, the JNI function runs, and
 * CheckJniException reports and clears whatever it threw. A null class thus leads to a null ID, so
 * callers can chain lookups and test only the last. JavaLocalFrame pops its frame once, by Close
 * or by its destructor.
 */
#include "api/java/JniChecks.h"

#include <cstdio>

bool CheckJniException(JNIEnv* env, const char* label) {
    if (!env || !env->ExceptionCheck()) return false;
    char line[512];
    std::snprintf(line, sizeof line, "Velmarin JNI Exception - %s\n", label ? label : "");
    std::fputs(line, stdout);
    std::fflush(stdout);
    // Describing must come before clearing, or there would be no pending exception left to print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

jclass FindJavaClass(JNIEnv* env, const char* name) {
    if (!env || !name) return nullptr;
    jclass type = env->FindClass(name);
    if (CheckJniException(env, name)) return nullptr;
    return type;
}

jclass GetJavaObjectClass(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jclass type = env->GetObjectClass(object);
    if (CheckJniException(env, "GetObjectClass")) return nullptr;
    return type;
}

jfieldID FindJavaField(JNIEnv* env, jclass type, const char* name, const char* signature) {
    if (!env || !type) return nullptr;
    jfieldID field = env->GetFieldID(type, name, signature);
    if (CheckJniException(env, name)) return nullptr;
    return field;
}

jmethodID FindJavaMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    if (!env || !type) return nullptr;
    jmethodID method = env->GetMethodID(type, name, signature);
    if (CheckJniException(env, "GetMethodID")) return nullptr;
    return method;
}

jmethodID FindJavaStaticMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    if (!env || !type) return nullptr;
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    if (CheckJniException(env, "GetStaticMethodID")) return nullptr;
    return method;
}

JavaLocalFrame::JavaLocalFrame(JNIEnv* jniEnv, jint capacity) : env(jniEnv), open(false) {
    if (!jniEnv) return;
    open = jniEnv->PushLocalFrame(capacity) == 0;
    if (!open) CheckJniException(jniEnv, "PushLocalFrame");
}

JavaLocalFrame::~JavaLocalFrame() {
    Close(nullptr);
}

jobject JavaLocalFrame::Close(jobject result) {
    if (!open) return nullptr;
    // Cleared before the pop, so the destructor does nothing after an explicit Close.
    open = false;
    return env->PopLocalFrame(result);
}
