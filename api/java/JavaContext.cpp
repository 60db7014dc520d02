#include "api/java/JavaContext.h"

#include "api/java/JavaFields.h"
#include "api/java/JniChecks.h"

namespace {

// A name field that is missing or null leaves a NULL name; only a text that cannot cross fails.
bool ReadName(JNIEnv* env, jobject context, const char* field, JavaUtf8Text& name) {
    LocalRef<jclass> type(env, GetJavaObjectClass(env, context));
    if (!FindJavaField(env, type.get(), field, kJavaStringSignature)) return true;
    return GetJavaStringField(env, context, field, name);
}

}  // namespace

JavaContextRead ReadJavaContext(JNIEnv* env, jobject context, JavaContextCopy& copy) {
    if (!env || !context) return JavaContextRead::NoCookie;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, context));
    const jfieldID cookie = FindJavaField(env, type.get(), "cookie", "I");
    if (!cookie) return JavaContextRead::NoCookie;
    const jint value = env->GetIntField(context, cookie);
    if (!ReadName(env, context, "Mainline", copy.mainline)) {
        return JavaContextRead::UnusableMainline;
    }
    if (!ReadName(env, context, "Branch", copy.branch)) return JavaContextRead::UnusableBranch;
    copy.native = VLMXContext{};
    copy.native.size = sizeof(VLMXContext);
    copy.native.cookie = value;
    copy.native.mainline = copy.mainline.Get();
    copy.native.branch = copy.branch.Get();
    return JavaContextRead::Read;
}

void WriteJavaContext(JNIEnv* env, const JavaContextCopy& copy, jobject context) {
    if (!env || !context) return;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, context));
    SetJavaStringField(env, type.get(), context, "Mainline", copy.native.mainline);
    SetJavaStringField(env, type.get(), context, "Branch", copy.native.branch);
    SetJavaIntField(env, type.get(), context, "cookie", copy.native.cookie);
}
