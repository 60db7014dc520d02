#include "api/java/JavaFields.h"

#include <cstdio>

#include "api/java/JavaText.h"
#include "api/java/JavaValues.h"
#include "api/java/JniChecks.h"

bool SetJavaIntField(JNIEnv* env, jclass type, jobject object, const char* name, jint value) {
    if (!env || !object) return false;
    const jfieldID field = FindJavaField(env, type, name, "I");
    if (!field) return false;
    env->SetIntField(object, field, value);
    return !CheckJniException(env, "SetIntField");
}

bool SetJavaBooleanField(JNIEnv* env, jclass type, jobject object, const char* name, bool value) {
    if (!env || !object) return false;
    const jfieldID field = FindJavaField(env, type, name, "Z");
    if (!field) return false;
    env->SetBooleanField(object, field, value ? JNI_TRUE : JNI_FALSE);
    return !CheckJniException(env, "SetBooleanField");
}

bool SetJavaObjectField(JNIEnv* env, jclass type, jobject object, const char* name,
                        const char* signature, jobject value) {
    if (!env || !object) return false;
    const jfieldID field = FindJavaField(env, type, name, signature);
    if (!field) return false;
    env->SetObjectField(object, field, value);
    return !CheckJniException(env, "SetObjectField");
}

bool SetJavaStringField(JNIEnv* env, jclass type, jobject object, const char* name,
                        const char* utf8) {
    LocalRef<jstring> string(env, NewJavaString(env, utf8));
    if (utf8 && !string) return false;
    return SetJavaObjectField(env, type, object, name, kJavaStringSignature, string.get());
}

bool SetJavaDateField(JNIEnv* env, jclass type, jobject object, const char* name, int64_t seconds) {
    LocalRef<jobject> date(env, NewJavaDate(env, seconds));
    if (!date) return false;
    return SetJavaObjectField(env, type, object, name, kJavaDateSignature, date.get());
}

bool SetJavaEnumField(JNIEnv* env, jclass type, jobject object, const char* name,
                      const char* enumClass, int32_t value) {
    char signature[256];
    const int n = std::snprintf(signature, sizeof signature, "L%s;", enumClass);
    if (n < 0 || size_t(n) >= sizeof signature) return false;
    LocalRef<jobject> constant(env, GetJavaEnumByOrdinal(env, enumClass, value));
    return SetJavaObjectField(env, type, object, name, signature, constant.get());
}

bool GetJavaStringField(JNIEnv* env, jobject object, const char* name, JavaUtf8Text& out) {
    if (!env || !object) return false;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, object));
    const jfieldID field = FindJavaField(env, type.get(), name, kJavaStringSignature);
    if (!field) return false;
    LocalRef<jstring> string(env, static_cast<jstring>(env->GetObjectField(object, field)));
    if (CheckJniException(env, "GetObjectField")) return false;
    return out.Take(env, string.get());
}
