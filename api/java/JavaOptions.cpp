#include "api/java/JavaOptions.h"

#include <cstdio>
#include <cstring>

#include "api/java/JavaFields.h"
#include "api/java/JavaText.h"
#include "api/java/JavaValues.h"
#include "api/java/JniChecks.h"

namespace {

template <class Value>
void StoreAt(void* record, size_t offset, Value value) {
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

const char* SignatureOf(const JavaOptionField& field, char (&buffer)[256]) {
    switch (field.kind) {
        case JavaOptionKind::Text:
            return kJavaStringSignature;
        case JavaOptionKind::Flag:
            return "Z";
        case JavaOptionKind::Int:
            return "I";
        case JavaOptionKind::Ordinal:
        case JavaOptionKind::OrdinalChecked: {
            const int n = std::snprintf(buffer, sizeof buffer, "L%s;",
                                        field.enumClass ? field.enumClass : "");
            return n > 0 && size_t(n) < sizeof buffer ? buffer : nullptr;
        }
    }
    return nullptr;
}

bool ReadField(JNIEnv* env, jclass type, jobject options, void* record,
               const JavaOptionField& field, std::deque<JavaUtf8Text>& texts,
               JavaOptionsRead& read) {
    char buffer[256];
    const char* signature = SignatureOf(field, buffer);
    if (!signature) return false;
    const jfieldID id = FindJavaField(env, type, field.name, signature);
    if (!id) return false;
    switch (field.kind) {
        case JavaOptionKind::Flag:
            StoreAt<int32_t>(record, field.offset, env->GetBooleanField(options, id) ? 1 : 0);
            return true;
        case JavaOptionKind::Int:
            StoreAt<int32_t>(record, field.offset, env->GetIntField(options, id));
            return true;
        default:
            break;
    }
    LocalRef<jobject> value(env, env->GetObjectField(options, id));
    if (CheckJniException(env, "GetObjectField")) return false;
    if (field.kind == JavaOptionKind::Text) {
        texts.emplace_back();
        if (!texts.back().Take(env, static_cast<jstring>(value.get()))) {
            if (!read.unusableText) {
                read.unusableText = &field;
                read.heldNul = texts.back().HeldNul();
            }
            return false;
        }
        StoreAt<const char*>(record, field.offset, texts.back().Get());
        return true;
    }
    int32_t ordinal = 0;
    const bool got = field.kind == JavaOptionKind::OrdinalChecked
                         ? GetJavaEnumOrdinalChecked(env, value.get(), ordinal)
                         : GetJavaEnumOrdinal(env, value.get(), ordinal);
    if (got) StoreAt<int32_t>(record, field.offset, ordinal);
    return got;
}

}  // namespace

JavaOptionsRead ReadJavaOptionFields(JNIEnv* env, jobject options, void* record,
                                     std::span<const JavaOptionField> fields,
                                     std::deque<JavaUtf8Text>& texts) {
    JavaOptionsRead read;
    if (!env || !options || !record) return read;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, options));
    read.all = true;
    for (const JavaOptionField& field : fields) {
        if (!ReadField(env, type.get(), options, record, field, texts, read)) read.all = false;
    }
    return read;
}
