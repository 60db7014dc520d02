/*
 * Carries enumeration constants and dates across JNI by calling the Java objects' own methods. A
 * conversion finds the class, then the method, makes the call and looks for an exception before it
 * uses the result. Out parameters are written only on success, and class references sit in a
 * LocalRef, so they are freed on every return.
 */
#include "api/java/JavaValues.h"

#include <cstdio>

#include "api/java/JniChecks.h"

namespace {

constexpr const char* kDateClass = "java/util/Date";

}  // namespace

bool GetJavaEnumOrdinal(JNIEnv* env, jobject constant, int32_t& ordinal) {
    if (!env || !constant) return false;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, constant));
    const jmethodID method = FindJavaMethod(env, type.get(), "ordinal", "()I");
    // This test covers a missing class as well, since FindJavaMethod answers null for a null
    // class.
    if (!method) return false;
    const jint value = env->CallIntMethod(constant, method);
    if (CheckJniException(env, "CallIntMethod: ordinal()I")) return false;
    ordinal = value;
    return true;
}

bool GetJavaEnumOrdinalChecked(JNIEnv* env, jobject constant, int32_t& ordinal) {
    int32_t value = 0;
    if (!GetJavaEnumOrdinal(env, constant, value) || value < 0) return false;
    ordinal = value;
    return true;
}

int32_t CallJavaEnumOrdinal(JNIEnv* env, jobject constant) {
    int32_t value = -1;
    return GetJavaEnumOrdinal(env, constant, value) ? value : -1;
}

jobject GetJavaEnumByOrdinal(JNIEnv* env, const char* enumClass, int32_t value) {
    if (!env || !enumClass || value < 0) return nullptr;
    char signature[250];
    // For "java/lang/Thread$State" this gives "()[Ljava/lang/Thread$State;". The fixed part takes
    // 5 characters, so a class name of up to 244 fits; a longer one is refused, not cut short.
    const int n = std::snprintf(signature, sizeof signature, "()[L%s;", enumClass);
    if (n < 0 || size_t(n) >= sizeof signature) return nullptr;
    LocalRef<jclass> type(env, FindJavaClass(env, enumClass));
    const jmethodID values = FindJavaStaticMethod(env, type.get(), "values", signature);
    if (!values) return nullptr;
    LocalRef<jobjectArray> constants(
        env, static_cast<jobjectArray>(env->CallStaticObjectMethod(type.get(), values)));
    if (CheckJniException(env, "CallStaticObjectMethod: values()") || !constants) return nullptr;
    // With four constants, 3 is the last valid position; asking the array for 4 would throw.
    if (value >= env->GetArrayLength(constants.get())) return nullptr;
    jobject constant = env->GetObjectArrayElement(constants.get(), value);
    if (CheckJniException(env, "GetObjectArrayElement")) return nullptr;
    return constant;
}

bool JavaDateToSeconds(JNIEnv* env, jobject date, int64_t& seconds) {
    if (!env || !date) return false;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, date));
    const jmethodID getTime = FindJavaMethod(env, type.get(), "getTime", "()J");
    if (!getTime) return false;
    // The division below drops the fraction: 1999 ms gives 1 and -1500 ms gives -1.
    const jlong milliseconds = env->CallLongMethod(date, getTime);
    if (CheckJniException(env, "CallLongMethod: date.getTime()J")) return false;
    // The whole 64-bit count: a moment after 2038 keeps its sign.
    seconds = int64_t(milliseconds / 1000);
    return true;
}

jobject NewJavaDate(JNIEnv* env, int64_t seconds) {
    if (!env) return nullptr;
    LocalRef<jclass> type(env, FindJavaClass(env, kDateClass));
    const jmethodID init = FindJavaMethod(env, type.get(), "<init>", "()V");
    const jmethodID setTime = FindJavaMethod(env, type.get(), "setTime", "(J)V");
    if (!init || !setTime) return nullptr;
    // The LocalRef frees the date if setTime fails; release hands it over on success.
    LocalRef<jobject> date(env, env->NewObject(type.get(), init));
    if (CheckJniException(env, "NewObject") || !date) return nullptr;
    // Far beyond any calendar either way: the nearest moment a Date can hold.
    jlong milliseconds = 0;
    // The product overflows from 9223372036854776 seconds on, and is then held at the end of the
    // range that matches the sign.
    if (__builtin_mul_overflow(seconds, int64_t(1000), &milliseconds)) {
        milliseconds = seconds < 0 ? INT64_MIN : INT64_MAX;
    }
    env->CallVoidMethod(date.get(), setTime, milliseconds);
    if (CheckJniException(env, "CallVoidMethod: date.setTime(J)V")) return nullptr;
    return date.release();
}
