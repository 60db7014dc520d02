#include "api/java/JavaRecords.h"

#include <cstdio>
#include <cstring>

#include "api/java/JavaFields.h"
#include "api/java/JavaObjects.h"
#include "api/java/JniChecks.h"

namespace {

// A record keeps at most a handful of references alive at once; a frame per element keeps a
// long list from holding them all.
constexpr jint kElementFrameCapacity = 16;

using JK = JavaFieldKind;

constexpr JavaRecordField kBranchFields[] = {
    {"bIsMainline", JK::Flag, offsetof(VLMXBranch, isMainline)},
    {"bActive", JK::Flag, offsetof(VLMXBranch, active)},
    {"bCacheOnDemand", JK::Flag, offsetof(VLMXBranch, cachedOnDemand)},
    {"bFrozen", JK::Flag, offsetof(VLMXBranch, frozen)},
    {"bHidden", JK::Flag, offsetof(VLMXBranch, hidden)},
    {"bIsRemoved", JK::Flag, offsetof(VLMXBranch, removed)},
    {"name", JK::Text, offsetof(VLMXBranch, name)},
    {"owner", JK::Text, offsetof(VLMXBranch, owner)},
    {"branchType", JK::Enum, offsetof(VLMXBranch, branchType), kJavaBranchTypeEnum},
};

constexpr JavaRecordField kCheckoutInfoFields[] = {
    {"version", JK::Int, offsetof(CheckoutInfo, version)},
    {"bExclusive", JK::Flag, offsetof(CheckoutInfo, exclusive)},
    {"username", JK::Text, offsetof(CheckoutInfo, username)},
    {"location", JK::Text, offsetof(CheckoutInfo, location)},
    {"computer", JK::Text, offsetof(CheckoutInfo, computer)},
    {"comments", JK::Text, offsetof(CheckoutInfo, comments)},
    {"checkoutTime", JK::Date, offsetof(CheckoutInfo, checkoutTime)},
};

constexpr JavaRecordField kFileFields[] = {
    {"branch", JK::Text, offsetof(VLMXFile, branch)},
    {"repository", JK::Text, offsetof(VLMXFile, repository)},
    {"name", JK::Text, offsetof(VLMXFile, name)},
    {"state", JK::Text, offsetof(VLMXFile, state)},
    {"version", JK::Int, offsetof(VLMXFile, version)},
    {"size", JK::Int, offsetof(VLMXFile, fileSize)},
    {"bIsShared", JK::Flag, offsetof(VLMXFile, isShared)},
    {"lastModified", JK::Date, offsetof(VLMXFile, lastModified)},
    {"lastCheckedIn", JK::Date, offsetof(VLMXFile, lastCheckedIn)},
    {"fileType", JK::Enum, offsetof(VLMXFile, fileType), kJavaFileTypeEnum},
    {"expandKeywords", JK::Enum, offsetof(VLMXFile, expandKeywords), kJavaExpandKeywordsEnum},
};

constexpr JavaRecordField kChangelistFileFields[] = {
    {"version", JK::Int, offsetof(ChangelistFile, version)},
    {"repository", JK::Text, offsetof(ChangelistFile, repository)},
    {"name", JK::Text, offsetof(ChangelistFile, name)},
    {"action", JK::Text, offsetof(ChangelistFile, action)},
    {"comment", JK::Text, offsetof(ChangelistFile, comment)},
};

// The files array follows these.
constexpr JavaRecordField kChangelistFields[] = {
    {"numOfFiles", JK::Int, offsetof(Changelist, fileCount)},
    {"changeListID", JK::Int, offsetof(Changelist, changelistID)},
    {"name", JK::Text, offsetof(Changelist, name)},
    {"branchName", JK::Text, offsetof(Changelist, branchName)},
    {"user", JK::Text, offsetof(Changelist, username)},
    {"computer", JK::Text, offsetof(Changelist, computer)},
    {"createdTimestamp", JK::Date, offsetof(Changelist, timestamp)},
};

constexpr JavaRecordField kLabelFields[] = {
    {"bIsHidden", JK::Flag, offsetof(VLMXLabel, hidden)},
    {"bIsGlobal", JK::Flag, offsetof(VLMXLabel, global)},
    {"name", JK::Text, offsetof(VLMXLabel, name)},
    {"branchName", JK::Text, offsetof(VLMXLabel, branchName)},
    {"description", JK::Text, offsetof(VLMXLabel, description)},
    {"owner", JK::Text, offsetof(VLMXLabel, owner)},
    {"datetimeCreated", JK::Date, offsetof(VLMXLabel, created)},
};

constexpr JavaRecordField kRepoFields[] = {
    {"totalFiles", JK::Int, offsetof(VLMXRepo, totalFiles)},
    {"removedFiles", JK::Int, offsetof(VLMXRepo, removedFiles)},
    {"totalSubrepositories", JK::Int, offsetof(VLMXRepo, totalSubRepos)},
    {"removedSubrepositories", JK::Int, offsetof(VLMXRepo, removedSubRepos)},
    {"branch", JK::Text, offsetof(VLMXRepo, branch)},
    {"repository", JK::Text, offsetof(VLMXRepo, repository)},
    {"comment", JK::Text, offsetof(VLMXRepo, comment)},
};

constexpr JavaRecordField kHistoryItemFields[] = {
    {"actionVersion", JK::Int, offsetof(FileHistoryItem, actionVersion)},
    {"version", JK::Int, offsetof(FileHistoryItem, version)},
    {"actionBranch", JK::Text, offsetof(FileHistoryItem, actionBranch)},
    {"comment", JK::Text, offsetof(FileHistoryItem, comment)},
    {"username", JK::Text, offsetof(FileHistoryItem, username)},
    {"date", JK::Date, offsetof(FileHistoryItem, timestamp)},
    {"action", JK::Enum, offsetof(FileHistoryItem, action), kJavaFileActionEnum},
};

// The string array follows these.
constexpr JavaRecordField kShareInfoFields[] = {
    {"bIsBase", JK::Flag, offsetof(ShareInfo, isBase)},
    {"numOfSharedFiles", JK::Int, offsetof(ShareInfo, sharedFileCount)},
    {"baseShare", JK::Text, offsetof(ShareInfo, baseShare)},
};

template <class Value>
Value FieldAt(const void* record, size_t offset) {
    Value value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

bool SetRecordField(JNIEnv* env, jclass type, jobject object, const void* record,
                    const JavaRecordField& field) {
    switch (field.kind) {
        case JK::Int:
            return SetJavaIntField(env, type, object, field.name,
                                   FieldAt<jint>(record, field.offset));
        case JK::Flag:
            return SetJavaBooleanField(env, type, object, field.name,
                                       FieldAt<int32_t>(record, field.offset) != 0);
        case JK::Text:
            return SetJavaStringField(env, type, object, field.name,
                                      FieldAt<const char*>(record, field.offset));
        case JK::Date:
            return SetJavaDateField(env, type, object, field.name,
                                    FieldAt<int64_t>(record, field.offset));
        case JK::Enum:
            return SetJavaEnumField(env, type, object, field.name, field.enumClass,
                                    FieldAt<int32_t>(record, field.offset));
    }
    return false;
}

// What may follow the table: a field that is more than a value (an array).
using ExtraFields = bool (*)(JNIEnv* env, jclass type, jobject object, const void* record);

jobject NewRecord(JNIEnv* env, const char* className, const void* record,
                  std::span<const JavaRecordField> fields, bool nullWhenAFieldFails,
                  ExtraFields extra = nullptr) {
    LocalRef<jobject> object(env, NewJavaObject(env, className));
    if (!object) return nullptr;
    LocalRef<jclass> type(env, GetJavaObjectClass(env, object.get()));
    bool all = SetJavaRecordFields(env, type.get(), object.get(), record, fields);
    if (extra && !extra(env, type.get(), object.get(), record)) all = false;
    if (!all && nullWhenAFieldFails) return nullptr;
    return object.release();
}

bool ArraySignature(const char* elementClass, char (&signature)[160]) {
    const int n = std::snprintf(signature, sizeof signature, "[L%s;", elementClass);
    return n > 0 && size_t(n) < sizeof signature;
}

enum class StoreFailure { GoOn, NullArray };

// The array of a C list; the caller releases the list.
template <class Record>
jobjectArray RecordArray(JNIEnv* env, const char* elementClass, Record* const* list, int32_t count,
                         jobject (*build)(JNIEnv*, const Record&), StoreFailure onStoreFailure) {
    if (!env || count < 0 || (!list && count > 0)) return nullptr;
    LocalRef<jobjectArray> array(env, NewJavaObjectArray(env, elementClass, count, nullptr));
    if (!array) return nullptr;
    for (int32_t k = 0; k < count; ++k) {
        if (!list[k]) continue;
        JavaLocalFrame frame(env, kElementFrameCapacity);
        if (!frame.IsOpen()) return nullptr;
        jobject element = build(env, *list[k]);
        if (!element) continue;
        env->SetObjectArrayElement(array.get(), k, element);
        if (CheckJniException(env, "SetObjectArrayElement") &&
            onStoreFailure == StoreFailure::NullArray) {
            return nullptr;
        }
    }
    return array.release();
}

bool SetChangelistFiles(JNIEnv* env, jclass type, jobject object, const void* record) {
    const Changelist& changelist = *static_cast<const Changelist*>(record);
    LocalRef<jobjectArray> files(
        env, RecordArray(env, kJavaChangelistFileClass, changelist.files, changelist.fileCount,
                         &NewJavaChangelistFile, StoreFailure::NullArray));
    char signature[160];
    if (!files || !ArraySignature(kJavaChangelistFileClass, signature)) return false;
    return SetJavaObjectField(env, type, object, "files", signature, files.get());
}

bool SetSharedFiles(JNIEnv* env, jclass type, jobject object, const void* record) {
    const ShareInfo& shareInfo = *static_cast<const ShareInfo*>(record);
    return NewJavaStringArray(env, object, type, "sharedFiles", shareInfo.sharedFileCount,
                              shareInfo.sharedFiles, false);
}

}  // namespace

bool SetJavaRecordFields(JNIEnv* env, jclass type, jobject object, const void* record,
                         std::span<const JavaRecordField> fields) {
    if (!env || !object || !record) return false;
    bool all = true;
    for (const JavaRecordField& field : fields) {
        if (!SetRecordField(env, type, object, record, field)) all = false;
    }
    return all;
}

jobject NewJavaBranch(JNIEnv* env, const VLMXBranch& branch) {
    return NewRecord(env, kJavaBranchClass, &branch, kBranchFields, true);
}

jobject NewJavaCheckoutInfo(JNIEnv* env, const CheckoutInfo& checkout) {
    return NewRecord(env, kJavaCheckoutInfoClass, &checkout, kCheckoutInfoFields, true);
}

jobject NewJavaFile(JNIEnv* env, const VLMXFile& file) {
    return NewRecord(env, kJavaFileClass, &file, kFileFields, true);
}

jobject NewJavaChangelistFile(JNIEnv* env, const ChangelistFile& file) {
    return NewRecord(env, kJavaChangelistFileClass, &file, kChangelistFileFields, true);
}

jobject NewJavaChangelist(JNIEnv* env, const Changelist& changelist) {
    return NewRecord(env, kJavaChangelistClass, &changelist, kChangelistFields, true,
                     &SetChangelistFiles);
}

jobject NewJavaLabel(JNIEnv* env, const VLMXLabel& label) {
    return NewRecord(env, kJavaLabelClass, &label, kLabelFields, true);
}

jobject NewJavaRepo(JNIEnv* env, const VLMXRepo& repo) {
    return NewRecord(env, kJavaRepoClass, &repo, kRepoFields, true);
}

jobject NewJavaFileHistoryItem(JNIEnv* env, const FileHistoryItem& item) {
    return NewRecord(env, kJavaHistoryItemClass, &item, kHistoryItemFields, false);
}

jobject NewJavaShareInfo(JNIEnv* env, const ShareInfo& shareInfo) {
    return NewRecord(env, kJavaShareInfoClass, &shareInfo, kShareInfoFields, true, &SetSharedFiles);
}

jobjectArray NewJavaBranchArray(JNIEnv* env, VLMXBranch** list, int32_t count) {
    jobjectArray array =
        RecordArray(env, kJavaBranchClass, list, count, &NewJavaBranch, StoreFailure::GoOn);
    vlmx_free_branchlist(list, count);
    return array;
}

jobjectArray NewJavaCheckoutInfoArray(JNIEnv* env, CheckoutInfo** list, int32_t count) {
    jobjectArray array = RecordArray(env, kJavaCheckoutInfoClass, list, count, &NewJavaCheckoutInfo,
                                     StoreFailure::GoOn);
    vlmx_free_checkoutinfo_list(list, count);
    return array;
}

jobjectArray NewJavaFileArray(JNIEnv* env, VLMXFile** list, int32_t count) {
    jobjectArray array =
        RecordArray(env, kJavaFileClass, list, count, &NewJavaFile, StoreFailure::NullArray);
    vlmx_free_file_propslist(list, count);
    return array;
}

jobjectArray NewJavaChangelistArray(JNIEnv* env, Changelist** list, int32_t count) {
    jobjectArray array = RecordArray(env, kJavaChangelistClass, list, count, &NewJavaChangelist,
                                     StoreFailure::NullArray);
    vlmx_free_changelist_list(list, count);
    return array;
}

jobjectArray NewJavaLabelArray(JNIEnv* env, VLMXLabel** list, int32_t count) {
    jobjectArray array =
        RecordArray(env, kJavaLabelClass, list, count, &NewJavaLabel, StoreFailure::NullArray);
    vlmx_free_labellist(list, count);
    return array;
}

jobjectArray NewJavaRepoArray(JNIEnv* env, VLMXRepo** list, int32_t count) {
    jobjectArray array =
        RecordArray(env, kJavaRepoClass, list, count, &NewJavaRepo, StoreFailure::NullArray);
    vlmx_free_repo_propslist(list, count);
    return array;
}

jobjectArray NewJavaFileHistoryArray(JNIEnv* env, FileHistoryItem** list, int32_t count) {
    jobjectArray array = RecordArray(env, kJavaHistoryItemClass, list, count,
                                     &NewJavaFileHistoryItem, StoreFailure::NullArray);
    vlmx_free_history_itemlist(list, count);
    return array;
}

bool SetJavaListResult(JNIEnv* env, jclass type, jobject result, const char* arrayField,
                       const char* elementClass, jobjectArray array, const char* countField,
                       int32_t count) {
    char signature[160];
    if (!array || !ArraySignature(elementClass, signature)) return false;
    return SetJavaObjectField(env, type, result, arrayField, signature, array) &&
           SetJavaIntField(env, type, result, countField, count);
}
