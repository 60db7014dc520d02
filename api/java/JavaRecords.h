#pragma once
// Java objects of the result records: each record class is built with its "()V" constructor
// and its fields are set by name from the C record, in a fixed order, by one table per class:
// texts as new strings (NULL gives null), numbers as int, flags as boolean (0 false), times as
// java.util.Date, enumeration values as the constant at that position (none: null).
//
// The array builders make an array of the element class, build each element in a local frame
// of its own and release the C list afterwards with its vlmx_free_* function, whatever the
// outcome. A negative count, or a NULL list with a count above 0, gives null; a count of 0 an
// empty array. A NULL element, or one whose object cannot be built, stays null in the array.

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "api/c/vlmx.h"

// Plain names of the binding's enumerations.
inline constexpr const char* kJavaFileTypeEnum = "com/orvanta/divarivedaz/api/VLMXAPI$eFileType";
inline constexpr const char* kJavaExpandKeywordsEnum =
    "com/orvanta/divarivedaz/api/VLMXAPI$eExpandKeywordsType";
inline constexpr const char* kJavaTimestampTypeEnum =
    "com/orvanta/divarivedaz/api/VLMXAPI$eTimestampType";
inline constexpr const char* kJavaBranchTypeEnum =
    "com/orvanta/divarivedaz/api/VLMXAPI$eVLMXBranchType";
inline constexpr const char* kJavaFileActionEnum =
    "com/orvanta/divarivedaz/api/VLMXAPI$eFileAction";

// Plain names of the record classes.
inline constexpr const char* kJavaBranchClass = "com/orvanta/divarivedaz/api/VLMXBranch";
inline constexpr const char* kJavaCheckoutInfoClass =
    "com/orvanta/divarivedaz/api/VLMXCheckoutInfo";
inline constexpr const char* kJavaFileClass = "com/orvanta/divarivedaz/api/VLMXFile";
inline constexpr const char* kJavaChangelistFileClass =
    "com/orvanta/divarivedaz/api/VLMXChangelistFile";
inline constexpr const char* kJavaChangelistClass = "com/orvanta/divarivedaz/api/VLMXChangelist";
inline constexpr const char* kJavaLabelClass = "com/orvanta/divarivedaz/api/VLMXLabel";
inline constexpr const char* kJavaRepoClass = "com/orvanta/divarivedaz/api/VLMXRepo";
inline constexpr const char* kJavaHistoryItemClass =
    "com/orvanta/divarivedaz/api/VLMXFileHistoryItem";
inline constexpr const char* kJavaShareInfoClass = "com/orvanta/divarivedaz/api/VLMXShareInfo";

// One field of a C record and the Java field it fills.
enum class JavaFieldKind : uint8_t {
    Int,   // int32_t or uint32_t -> "I"
    Flag,  // int32_t 0 or not -> "Z"
    Text,  // char* -> String
    Date,  // int64_t seconds -> java.util.Date
    Enum,  // int32_t position -> the constant of enumClass
};
struct JavaRecordField {
    const char* name;
    JavaFieldKind kind;
    size_t offset;
    const char* enumClass = nullptr;
};

// Sets the Java object's fields from the C record in table order; goes on after a field that
// fails and answers whether every one succeeded.
bool SetJavaRecordFields(JNIEnv* env, jclass type, jobject object, const void* record,
                         std::span<const JavaRecordField> fields);

// The record objects; null when the class cannot be made or (except for the history item,
// which is returned whatever its fields' outcome) a field cannot be set.
jobject NewJavaBranch(JNIEnv* env, const VLMXBranch& branch);
jobject NewJavaCheckoutInfo(JNIEnv* env, const CheckoutInfo& checkout);
jobject NewJavaFile(JNIEnv* env, const VLMXFile& file);
jobject NewJavaChangelistFile(JNIEnv* env, const ChangelistFile& file);
// With its files as an array of VLMXChangelistFile (the changelist keeps its C files).
jobject NewJavaChangelist(JNIEnv* env, const Changelist& changelist);
jobject NewJavaLabel(JNIEnv* env, const VLMXLabel& label);
jobject NewJavaRepo(JNIEnv* env, const VLMXRepo& repo);
jobject NewJavaFileHistoryItem(JNIEnv* env, const FileHistoryItem& item);
// With the shared files as a String array (the record keeps its C list).
jobject NewJavaShareInfo(JNIEnv* env, const ShareInfo& shareInfo);

// The arrays; each releases the C list. Branches and check-outs go on past an element that
// could not be stored; the others give null then.
jobjectArray NewJavaBranchArray(JNIEnv* env, VLMXBranch** list, int32_t count);
jobjectArray NewJavaCheckoutInfoArray(JNIEnv* env, CheckoutInfo** list, int32_t count);
jobjectArray NewJavaFileArray(JNIEnv* env, VLMXFile** list, int32_t count);
jobjectArray NewJavaChangelistArray(JNIEnv* env, Changelist** list, int32_t count);
jobjectArray NewJavaLabelArray(JNIEnv* env, VLMXLabel** list, int32_t count);
jobjectArray NewJavaRepoArray(JNIEnv* env, VLMXRepo** list, int32_t count);
jobjectArray NewJavaFileHistoryArray(JNIEnv* env, FileHistoryItem** list, int32_t count);

// A list result's array field (set first; of the record class `elementClass`, plain name)
// and count field; false when the array is null or either field cannot be set.
bool SetJavaListResult(JNIEnv* env, jclass type, jobject result, const char* arrayField,
                       const char* elementClass, jobjectArray array, const char* countField,
                       int32_t count);
