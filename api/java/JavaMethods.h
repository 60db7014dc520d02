#pragma once
// What the native methods of VLMXAPI share beyond the frame: the result kinds that recur
// (a plain code, a version, a list) written once, so that each method only names its C call.

#include <jni.h>

#include <cstdint>

#include "api/java/JavaFields.h"
#include "api/java/JavaMethodFrame.h"
#include "api/java/JavaRecords.h"

// Every exported name of a native method.
#define VLMX_JAVA_METHOD(name) \
    JNIEXPORT jobject JNICALL Java_com_orvanta_divarivedaz_api_VLMXAPI_##name

// A method whose result is the code alone (VLMXResult).
inline jobject RunJavaPlain(JNIEnv* env, jobject context, const JavaCall& call) {
    return RunJavaOperation(env, context, "VLMXResult", call);
}

// A VLMXGetFileResult of the version the C function left (the initial value when it was not
// called).
inline jobject RunJavaVersion(JNIEnv* env, jobject context, uint32_t& version,
                              const JavaCall& call) {
    return RunJavaOperation(env, context, "VLMXGetFileResult", call,
                            [&](JNIEnv* e, jclass type, jobject result) {
                                return SetJavaIntField(e, type, result, "version", jint(version));
                            });
}

// A list of C records and its count, converted and released by the array builder whatever
// the outcome; a failed call gives an empty array and count 0.
template <class Record>
struct JavaList {
    Record** items = nullptr;
    int count = 0;
};

template <class Record>
jobject RunJavaList(JNIEnv* env, jobject context, const char* resultClass, JavaList<Record>& list,
                    jobjectArray (*build)(JNIEnv*, Record**, int32_t), const char* arrayField,
                    const char* elementClass, const char* countField, const JavaCall& call) {
    return RunJavaOperation(env, context, resultClass, call,
                            [&](JNIEnv* e, jclass type, jobject result) {
                                jobjectArray array = build(e, list.items, list.count);
                                list.items = nullptr;
                                return SetJavaListResult(e, type, result, arrayField, elementClass,
                                                         array, countField, list.count);
                            });
}

// The files of a listing or search (VLMXSearchFileResult).
inline jobject RunJavaFileList(JNIEnv* env, jobject context, JavaList<VLMXFile>& list,
                               const JavaCall& call) {
    return RunJavaList(env, context, "VLMXSearchFileResult", list, &NewJavaFileArray, "files",
                       kJavaFileClass, "numOfFiles", call);
}

// The history events of a file (VLMXFileHistoryResult).
inline jobject RunJavaHistory(JNIEnv* env, jobject context, JavaList<FileHistoryItem>& list,
                              const JavaCall& call) {
    return RunJavaList(env, context, "VLMXFileHistoryResult", list, &NewJavaFileHistoryArray,
                       "historyItems", kJavaHistoryItemClass, "numOfHistoryItems", call);
}

// The C forms of the option objects' fields.
extern const JavaOptionField kJavaCheckoutOptionFields[3];
extern const JavaOptionField kJavaCheckinOptionFields[4];
