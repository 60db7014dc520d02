#include "api/java/JavaMethodFrame.h"

#include <cstdio>

#include "api/java/JavaContext.h"
#include "api/java/JavaObjects.h"
#include "api/java/JavaValues.h"
#include "api/java/JniChecks.h"

namespace {

// Enough for a method's own references; the record loops make frames of their own.
constexpr jint kMethodFrameCapacity = 64;

enum class ContextRule { Required, ConnectDefaults };

jobject RunFrame(JNIEnv* env, jobject context, const char* resultClass, ContextRule rule,
                 const JavaCall& call, const JavaFill& fill) {
    if (!env) return nullptr;
    JavaLocalFrame frame(env, kMethodFrameCapacity);
    if (!frame.IsOpen()) return nullptr;
    try {
        int code = VLMX_ERR_INVALID_PARAMETER;
        JavaContextCopy copy;
        bool contextRead = false;
        if (!context) {
            code = VLMX_ERR_CONTEXT_NOT_INITIALIZED;
        } else {
            const JavaContextRead read = ReadJavaContext(env, context, copy);
            contextRead = read == JavaContextRead::Read;
            if (read == JavaContextRead::NoCookie && rule == ContextRule::ConnectDefaults) {
                copy.native = VLMXContext{};
                copy.native.size = sizeof(VLMXContext);
                contextRead = true;
            }
            if (rule == ContextRule::ConnectDefaults) copy.native.cookie = 0;
        }
        if (contextRead) {
            JavaArguments arguments(env);
            code = call(arguments, copy.native);
            // A failed conversion ends the method before the C call: the context stays as it is.
            if (arguments.Ok()) {
                WriteJavaContext(env, copy, context);
            } else {
                code = VLMX_ERR_INVALID_PARAMETER;
            }
        }
        jobject result = nullptr;
        if (resultClass) {
            char name[128];
            result = NewJavaResult(env, code, JavaClassName(resultClass, name));
        }
        // Always, so that the C outputs are converted and released in this one place.
        if (fill) {
            LocalRef<jclass> type(env, GetJavaObjectClass(env, result));
            if (!fill(env, type.get(), result)) result = nullptr;
        }
        return frame.Close(result);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

const char* JavaArguments::Text(jstring string) {
    texts.emplace_back();
    if (!texts.back().Take(env, string)) ok = false;
    return texts.back().Get();
}

int32_t JavaArguments::Ordinal(jobject constant) {
    int32_t value = 0;
    if (!GetJavaEnumOrdinalChecked(env, constant, value)) ok = false;
    return value;
}

int32_t JavaArguments::OrdinalUnchecked(jobject constant) {
    int32_t value = 0;
    if (!GetJavaEnumOrdinal(env, constant, value)) ok = false;
    return value;
}

int64_t JavaArguments::Seconds(jobject date) {
    int64_t seconds = 0;
    if (!JavaDateToSeconds(env, date, seconds)) ok = false;
    return seconds;
}

jobject RunJavaOperation(JNIEnv* env, jobject context, const char* resultClass,
                         const JavaCall& call, const JavaFill& fill) {
    return RunFrame(env, context, resultClass, ContextRule::Required, call, fill);
}

jobject RunJavaConnect(JNIEnv* env, jobject context, const JavaCall& call) {
    return RunFrame(env, context, "VLMXResult", ContextRule::ConnectDefaults, call, nullptr);
}

const char* JavaClassName(const char* simpleName, char (&buffer)[128]) {
    const int n = std::snprintf(buffer, sizeof buffer, "%s%s", kJavaPackage, simpleName);
    return n > 0 && size_t(n) < sizeof buffer ? buffer : "";
}
