#pragma once
// New Java objects and arrays of the binding's classes, found by their plain names
// ("com/orvanta/divarivedaz/api/VLMXResult"). Each answers null when the class, its "()V"
// constructor or the memory is missing; the exception that says why is reported and cleared.

#include <jni.h>

#include <cstdint>

inline constexpr const char* kJavaPackage = "com/orvanta/divarivedaz/api/";

jobject NewJavaObject(JNIEnv* env, const char* className);
// A result object with its `result` field set to the code.
jobject NewJavaResult(JNIEnv* env, int code, const char* className);
// count elements of the class, each `initial` at first; null for a negative count.
jobjectArray NewJavaObjectArray(JNIEnv* env, const char* elementClass, int32_t count,
                                jobject initial);
// A String array of the count texts of a C list (a NULL text gives an empty string), stored in
// the field (signature "[Ljava/lang/String;"). A negative count, or a NULL list with a count
// above 0, stores nothing. With `release` the list goes to vlmx_free_stringlist afterwards,
// whatever the outcome.
bool NewJavaStringArray(JNIEnv* env, jobject owner, jclass ownerClass, const char* field,
                        int32_t count, char** list, bool release);
