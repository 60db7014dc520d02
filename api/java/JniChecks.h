#pragma once
// The checked form of the JNI calls the binding makes: every lookup and creation is followed
// by a look for a pending Java exception, which is reported and cleared so that it never
// reaches the Java caller and the next JNI call runs on a clean environment.

#include <jni.h>

// A pending Java exception: prints "Velmarin JNI Exception - <label>" on standard output, lets
// the JVM describe the exception, clears it and answers true. No exception: false.
bool CheckJniException(JNIEnv* env, const char* label);

// A local reference that is deleted when it goes out of scope, so that loops over records
// never pile up references.
template <class Ref>
class LocalRef {
public:
    LocalRef(JNIEnv* jniEnv, Ref localRef) : env(jniEnv), ref(localRef) {}
    ~LocalRef() {
        if (ref) env->DeleteLocalRef(ref);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    Ref get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }
    // Hands the reference over to the caller.
    Ref release() {
        Ref r = ref;
        ref = nullptr;
        return r;
    }

private:
    JNIEnv* env;
    Ref ref;
};

// Checked lookups; null (or 0) on failure. A class is found by its plain name
// ("com/orvanta/divarivedaz/api/VLMXFile").
jclass FindJavaClass(JNIEnv* env, const char* name);
jclass GetJavaObjectClass(JNIEnv* env, jobject object);
jfieldID FindJavaField(JNIEnv* env, jclass type, const char* name, const char* signature);
jmethodID FindJavaMethod(JNIEnv* env, jclass type, const char* name, const char* signature);
jmethodID FindJavaStaticMethod(JNIEnv* env, jclass type, const char* name, const char* signature);

// Runs a native method's work inside a local frame of its own: every local reference made
// inside is released when it ends, except the returned object. False when the frame cannot be
// made.
class JavaLocalFrame {
public:
    JavaLocalFrame(JNIEnv* env, jint capacity);
    ~JavaLocalFrame();
    JavaLocalFrame(const JavaLocalFrame&) = delete;
    JavaLocalFrame& operator=(const JavaLocalFrame&) = delete;
    bool IsOpen() const { return open; }
    // Ends the frame, keeping `result` as a reference of the frame outside.
    jobject Close(jobject result);

private:
    JNIEnv* env;
    bool open;
};
