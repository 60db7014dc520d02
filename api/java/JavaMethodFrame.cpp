#include "api/java/JavaMethodFrame.h"

#include <cstdio>

#include "api/c/ApiFrame.h"
#include "api/c/LastErrorDetail.h"
#include "api/java/JavaContext.h"
#include "api/java/JavaObjects.h"
#include "api/java/JavaValues.h"
#include "api/java/JniChecks.h"

namespace {

// Enough for a method's own references; the record loops make frames of their own.
constexpr jint kMethodFrameCapacity = 64;

enum class ContextRule { Required, ConnectDefaults };

constexpr const char* kNotDefined = "not defined.";
constexpr const char* kNotValid = "not valid.";
constexpr const char* kHoldsNul = "not valid: it holds U+0000.";

// Why a text cannot become a C text.
const char* TextRefusal(bool heldNul) {
    return heldNul ? kHoldsNul : kNotValid;
}

// Every refusal the binding makes before the C function is called ends here: the code with a
// detail of its own, so that getLastError never gives the text an earlier call left.
int RefuseCall(int code, const std::string& detail) {
    SetLastErrorDetail(detail.c_str());
    return code;
}

// The detail of a context object that cannot be read, or empty when it was read.
std::string ContextRefusal(JavaContextRead read, const JavaContextCopy& copy) {
    switch (read) {
        case JavaContextRead::Read:
            return std::string();
        case JavaContextRead::NoCookie:
            return "Context parameter not valid: it has no int field cookie.";
        case JavaContextRead::UnusableMainline:
            return std::string("Mainline in context ") + TextRefusal(copy.mainline.HeldNul());
        case JavaContextRead::UnusableBranch:
            return std::string("Branch in context ") + TextRefusal(copy.branch.HeldNul());
    }
    return kNotValid;
}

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
            code = RefuseCall(VLMX_ERR_CONTEXT_NOT_INITIALIZED, kContextNotInitializedText);
        } else {
            const JavaContextRead read = ReadJavaContext(env, context, copy);
            contextRead = read == JavaContextRead::Read;
            if (read == JavaContextRead::NoCookie && rule == ContextRule::ConnectDefaults) {
                copy.native = VLMXContext{};
                copy.native.size = sizeof(VLMXContext);
                contextRead = true;
            }
            if (rule == ContextRule::ConnectDefaults) copy.native.cookie = 0;
            if (!contextRead) code = RefuseCall(code, ContextRefusal(read, copy));
        }
        if (contextRead) {
            JavaArguments arguments(env);
            code = call(arguments, copy.native);
            // A failed conversion ends the method before the C call: the context stays as it is.
            if (arguments.Ok()) {
                WriteJavaContext(env, copy, context);
            } else {
                code = RefuseCall(VLMX_ERR_INVALID_PARAMETER, arguments.Refusal());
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

void JavaArguments::Refuse(const std::string& subject, const char* why) {
    if (refusal.empty()) refusal = subject + " " + why;
}

void JavaArguments::RefuseOptionText(const JavaOptionsRead& read) {
    if (!read.unusableText) return;
    Refuse(std::string(read.unusableText->name) + " in options", TextRefusal(read.heldNul));
}

const char* JavaArguments::Text(jstring string, const char* name) {
    texts.emplace_back();
    JavaUtf8Text& text = texts.back();
    if (!text.Take(env, string)) Refuse(name, TextRefusal(text.HeldNul()));
    return text.Get();
}

int32_t JavaArguments::Ordinal(jobject constant, const char* name) {
    int32_t value = 0;
    if (!GetJavaEnumOrdinalChecked(env, constant, value)) {
        Refuse(name, constant ? kNotValid : kNotDefined);
    }
    return value;
}

int32_t JavaArguments::OrdinalUnchecked(jobject constant, const char* name) {
    int32_t value = 0;
    if (!GetJavaEnumOrdinal(env, constant, value)) Refuse(name, constant ? kNotValid : kNotDefined);
    return value;
}

int64_t JavaArguments::Seconds(jobject date, const char* name) {
    int64_t seconds = 0;
    if (!JavaDateToSeconds(env, date, seconds)) Refuse(name, date ? kNotValid : kNotDefined);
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
