// The native methods of the get family, check-out, check-in and the root repository.

#include <jni.h>

#include <cstddef>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"
#include "api/java/JavaRecords.h"

const JavaOptionField kJavaCheckoutOptionFields[3] = {
    {"bExclusive", JavaOptionKind::Flag, offsetof(CheckoutOptions, exclusive)},
    {"version", JavaOptionKind::Int, offsetof(CheckoutOptions, version)},
    {"timestampType", JavaOptionKind::OrdinalChecked, offsetof(CheckoutOptions, timestampType),
     kJavaTimestampTypeEnum},
};
const JavaOptionField kJavaCheckinOptionFields[4] = {
    {"bForceWithoutMerge", JavaOptionKind::Flag, offsetof(CheckinOptions, forceWithoutMerge)},
    {"bKeepCheckedOut", JavaOptionKind::Flag, offsetof(CheckinOptions, keepCheckedOut)},
    {"bUpdateVersionIfNoChanges", JavaOptionKind::Flag,
     offsetof(CheckinOptions, updateVersionIfNoChanges)},
    {"label", JavaOptionKind::Text, offsetof(CheckinOptions, label)},
};

namespace {

VLMXTimestampType TimestampType(int32_t ordinal) {
    return static_cast<VLMXTimestampType>(ordinal);
}

}  // namespace

extern "C" {

VLMX_JAVA_METHOD(getFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring localPath,
 jobject type, jint version, jboolean makeWriteable) {
    // The caller's version goes in; a call that is not made answers 0.
    uint32_t out = 0;
    return RunJavaVersion(env, context, out, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* path = in.Text(localPath, "localPath");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        out = uint32_t(version);
        return vlmx_get_file(&c, repo, name, path, TimestampType(kind), &out,
                             in.Flag(makeWriteable));
    });
}

VLMX_JAVA_METHOD(getFileByTimestamp)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring localPath,
 jobject timestamp, jobject type, jboolean makeWriteable) {
    uint32_t out = 0;
    return RunJavaVersion(env, context, out, [&](JavaArguments& in, VLMXContext& c) {
        const int64_t seconds = in.Seconds(timestamp, "timestamp");
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* path = in.Text(localPath, "localPath");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_file_by_timestamp(&c, repo, name, path, seconds, TimestampType(kind), &out,
                                          in.Flag(makeWriteable));
    });
}

VLMX_JAVA_METHOD(getFileByLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring localPath,
 jobject type, jstring label, jboolean makeWriteable) {
    uint32_t out = 0;
    return RunJavaVersion(env, context, out, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* path = in.Text(localPath, "localPath");
        const char* labelText = in.Text(label, "label");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_file_by_label(&c, repo, name, path, TimestampType(kind), labelText, &out,
                                      in.Flag(makeWriteable));
    });
}

VLMX_JAVA_METHOD(getRepo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localDir, jboolean recursive,
 jobject type, jboolean makeWriteable) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* dir = in.Text(localDir, "localDir");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_repo(&c, repo, dir, in.Flag(recursive), TimestampType(kind),
                             in.Flag(makeWriteable));
    });
}

VLMX_JAVA_METHOD(getRepoByTimestamp)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localDir, jobject timestamp,
 jboolean recursive, jobject type, jboolean makeWriteable, jboolean includeRemovedFiles) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int64_t seconds = in.Seconds(timestamp, "timestamp");
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* dir = in.Text(localDir, "localDir");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_repo_by_timestamp(&c, repo, dir, seconds, in.Flag(recursive),
                                          TimestampType(kind), in.Flag(makeWriteable),
                                          in.Flag(includeRemovedFiles));
    });
}

VLMX_JAVA_METHOD(getRepoByLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localDir, jobject type,
 jstring label, jboolean recursive, jboolean makeWriteable) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* dir = in.Text(localDir, "localDir");
        const char* labelText = in.Text(label, "label");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_get_repo_by_label(&c, repo, dir, TimestampType(kind), labelText,
                                      in.Flag(recursive), in.Flag(makeWriteable));
    });
}

VLMX_JAVA_METHOD(checkout)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring localPath,
 jstring comment, jobject options, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* path = in.Text(localPath, "localPath");
        const char* note = in.Text(comment, "comment");
        CheckoutOptions record{};
        record.size = sizeof record;
        CheckoutOptions* opts = in.Options(options, record, kJavaCheckoutOptionFields);
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_checkout(&c, repo, name, path, note, opts, uint32_t(changeListID));
    });
}

VLMX_JAVA_METHOD(checkin)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localFile, jstring comment,
 jobject options, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* file = in.Text(localFile, "localFile");
        const char* note = in.Text(comment, "comment");
        CheckinOptions record{};
        record.size = sizeof record;
        CheckinOptions* opts = in.Options(options, record, kJavaCheckinOptionFields);
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_checkin(&c, repo, file, note, opts, uint32_t(changeListID));
    });
}

VLMX_JAVA_METHOD(listRootRepo)(JNIEnv* env, jclass, jobject context) {
    char* root = nullptr;
    return RunJavaOperation(
        env, context, "VLMXListRootRepoResult",
        [&](JavaArguments&, VLMXContext& c) { return vlmx_list_root_repo(&c, &root); },
        [&](JNIEnv* e, jclass type, jobject result) {
            const bool stored = SetJavaStringField(e, type, result, "rootRepo", root);
            vlmx_free_string(root);
            root = nullptr;
            return stored;
        });
}

}  // extern "C"
