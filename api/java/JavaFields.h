#pragma once
// Fields of Java objects set and read by name and JNI signature. Each setter answers whether
// the lookup and the store both succeeded without a pending Java exception; a failure is
// reported and cleared (CheckJniException), never left for the caller.

#include <jni.h>

#include <cstdint>

class JavaUtf8Text;

inline constexpr const char* kJavaStringSignature = "Ljava/lang/String;";
inline constexpr const char* kJavaDateSignature = "Ljava/util/Date;";

bool SetJavaIntField(JNIEnv* env, jclass type, jobject object, const char* name, jint value);
bool SetJavaBooleanField(JNIEnv* env, jclass type, jobject object, const char* name, bool value);
bool SetJavaObjectField(JNIEnv* env, jclass type, jobject object, const char* name,
                        const char* signature, jobject value);
// A new string of the UTF-8 text (null for a null text).
bool SetJavaStringField(JNIEnv* env, jclass type, jobject object, const char* name,
                        const char* utf8);
// A new java.util.Date of the seconds since 1970-01-01 UTC.
bool SetJavaDateField(JNIEnv* env, jclass type, jobject object, const char* name, int64_t seconds);
// The constant at position `value` of the enumeration class (plain name); a value without a
// constant stores null and still succeeds.
bool SetJavaEnumField(JNIEnv* env, jclass type, jobject object, const char* name,
                      const char* enumClass, int32_t value);

// The text of a String field; false when the object is null, the class has no such field or
// the text cannot cross (JavaUtf8Text::Take). A null field gives a null text.
bool GetJavaStringField(JNIEnv* env, jobject object, const char* name, JavaUtf8Text& out);
