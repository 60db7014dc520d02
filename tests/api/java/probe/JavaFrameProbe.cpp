// Native methods of the Java test class JavaFrameProbe: they hand the binding's frame pieces
// C records and arguments of the tests' choosing, so that the Java tests can check what a JVM
// receives from them before the exported functions that produce such records exist. Built
// into a library of its own (libvlmx-java-probe.so), never into libvlmx.so.

#include <jni.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "api/c/ResultAllocation.h"
#include "api/c/vlmx.h"
#include "api/java/JavaFields.h"
#include "api/java/JavaMethodFrame.h"
#include "api/java/JavaObjects.h"
#include "api/java/JavaRecords.h"
#include "api/java/JavaValues.h"
#include "api/java/JniChecks.h"

namespace {

// A null text stays null, so a record field can be left without a text through the same call.
// Anything else is taken as UTF-8 and copied into a result text of its own, never a pointer to the
// literal.
char* Text(const char* utf8) {
    return utf8 ? CopyResultText(CQMString::CreateUtf8String(utf8)) : nullptr;
}

// Wraps an array in a new result object of code 0 and sets the array and count fields in one step.
// The count comes separately from the array, so a test can pair a count with a list that does not
// match it.
jobject ListResult(JNIEnv* env, const char* resultClass, const char* arrayField,
                   const char* elementClass, jobjectArray array, const char* countField,
                   int32_t count) {
    char name[128];
    jobject result = NewJavaResult(env, 0, JavaClassName(resultClass, name));
    LocalRef<jclass> type(env, GetJavaObjectClass(env, result));
    // On failure the method returns null; if an exception is pending by then, the Java caller gets
    // that exception instead.
    if (!SetJavaListResult(env, type.get(), result, arrayField, elementClass, array, countField,
                           count)) {
        return nullptr;
    }
    return result;
}

VLMXFile* FullFile() {
    VLMXFile* f = NewResultRecord<VLMXFile>();
    f->branch = Text("main");
    f->repository = Text("/repo/\xc3\xbc");
    // U+1F600 takes four bytes in UTF-8 but a surrogate pair in a Java string. JNI's modified
    // UTF-8 spells it in six bytes, so NewStringUTF could not take these bytes as they stand.
    f->name = Text("a\xf0\x9f\x98\x80.txt");
    f->state = Text("Review");
    f->version = 7;
    f->fileSize = 1234;
    f->isShared = 1;
    f->lastModified = 1700000000;
    // The largest unsigned 32-bit value, 2^32 - 1: a conversion through a signed 32-bit integer
    // would turn it into -1.
    f->lastCheckedIn = 4294967295;
    f->fileType = 5;
    f->expandKeywords = 2;
    return f;
}

// Texts NULL, enumeration values without a constant.
VLMXFile* EmptyFile() {
    VLMXFile* f = NewResultRecord<VLMXFile>();
    // One value lies above the constants and the other below zero, so both ends of the range check
    // are met.
    f->fileType = 99;
    f->expandKeywords = -1;
    return f;
}

ChangelistFile* NewChangelistFile(const char* name, uint32_t version) {
    ChangelistFile* f = NewResultRecord<ChangelistFile>();
    f->repository = Text("/repo");
    f->name = Text(name);
    f->action = Text("Check In");
    f->version = version;
    return f;
}

// ReadJavaOptionFields fills this record by the offsets in the table below. The label is a
// borrowed pointer, valid only while the texts read with it are alive.
struct ProbeOptions {
    const char* label;
    int32_t flag;
    uint32_t number;
    int32_t fileType;
    int32_t timestampType;
};

// Each row ties a Java field name to the way it is read and the offset it is written to; the names
// may differ, as bFlag and flag do. The two enumeration rows also name their Java class, and use
// the plain and the checked ordinal so that both kinds are run.
constexpr JavaOptionField kProbeOptionFields[] = {
    {"label", JavaOptionKind::Text, offsetof(ProbeOptions, label)},
    {"bFlag", JavaOptionKind::Flag, offsetof(ProbeOptions, flag)},
    {"number", JavaOptionKind::Int, offsetof(ProbeOptions, number)},
    {"fileType", JavaOptionKind::Ordinal, offsetof(ProbeOptions, fileType), kJavaFileTypeEnum},
    {"timestampType", JavaOptionKind::OrdinalChecked, offsetof(ProbeOptions, timestampType),
     kJavaTimestampTypeEnum},
};

}  // namespace

extern "C" {

// shape 0: a full file, a NULL element and a file without texts; 1: what a failed call leaves
// (NULL, 0); 2: a NULL list that claims 2 elements; 3: 500 full files.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_files(JNIEnv* env, jclass, jint shape) {
    // These starting values are shape 1 as it stands; a shape without a branch below gives the
    // same.
    VLMXFile** list = nullptr;
    int32_t count = 0;
    if (shape == 0) {
        count = 3;
        // Element 1 is never assigned: it is the NULL element, and relies on the array coming back
        // cleared.
        list = NewResultArray<VLMXFile>(3);
        list[0] = FullFile();
        list[2] = EmptyFile();
    } else if (shape == 2) {
        count = 2;
    } else if (shape == 3) {
        // More records than one local frame holds references.
        count = 500;
        // JNI promises a native method room for only 16 local references. With four texts in each
        // record, 500 records make 2500 Java objects before any enumeration constant or date is
        // counted.
        list = NewResultArray<VLMXFile>(500);
        for (int32_t k = 0; k < count; ++k) list[k] = FullFile();
    }
    // The same count goes to the array and to the result, so for shape 2 numOfFiles is set to 2
    // although there is no list.
    jobjectArray files = NewJavaFileArray(env, list, count);
    return ListResult(env, "VLMXSearchFileResult", "files", kJavaFileClass, files, "numOfFiles",
                      count);
}

JNIEXPORT jobject JNICALL Java_JavaFrameProbe_changelists(JNIEnv* env, jclass) {
    Changelist** list = NewResultArray<Changelist>(1);
    Changelist* c = list[0] = NewResultRecord<Changelist>();
    c->name = Text("fix \xe2\x82\xac");
    // As a signed 32-bit integer, which is all that Java's int offers, these bits read -2.
    c->changelistID = 0xFFFFFFFE;
    c->timestamp = 86400;
    c->username = Text("alice");
    c->fileCount = 3;
    // Three places but only two files: index 1 stays NULL, between two real records, while
    // fileCount still counts it.
    c->files = NewResultArray<ChangelistFile>(3);
    c->files[0] = NewChangelistFile("a.c", 4);
    c->files[2] = NewChangelistFile("b.c", 0);
    jobjectArray array = NewJavaChangelistArray(env, list, 1);
    return ListResult(env, "VLMXGetChangelistsResult", "list", kJavaChangelistClass, array,
                      "numOfChangelists", 1);
}

// The two branches set opposite flags: mainline, active and frozen on the first; hidden, removed
// and cachedOnDemand on the second. A flag copied into the wrong field therefore shows up in one
// of them.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_branches(JNIEnv* env, jclass) {
    VLMXBranch** list = NewResultArray<VLMXBranch>(2);
    list[0] = NewResultRecord<VLMXBranch>();
    list[0]->name = Text("Main");
    list[0]->isMainline = 1;
    list[0]->branchType = 3;
    list[0]->active = 1;
    list[0]->frozen = 1;
    list[1] = NewResultRecord<VLMXBranch>();
    list[1]->name = Text("ws");
    list[1]->owner = Text("bob");
    list[1]->hidden = 1;
    list[1]->removed = 1;
    list[1]->cachedOnDemand = 1;
    jobjectArray array = NewJavaBranchArray(env, list, 2);
    char name[128];
    jobject result = NewJavaResult(env, 0, JavaClassName("VLMXGetBranchesResult", name));
    LocalRef<jclass> type(env, GetJavaObjectClass(env, result));
    SetJavaIntField(env, type.get(), result, "numOfBranches", 2);
    char signature[160];
    // The JVM's descriptor for an array of objects: a class a/B gives "[La/B;".
    std::snprintf(signature, sizeof signature, "[L%s;", kJavaBranchClass);
    SetJavaObjectField(env, type.get(), result, "branches", signature, array);
    return result;
}

JNIEXPORT jobject JNICALL Java_JavaFrameProbe_labels(JNIEnv* env, jclass) {
    VLMXLabel** list = NewResultArray<VLMXLabel>(1);
    list[0] = NewResultRecord<VLMXLabel>();
    list[0]->name = Text("v1");
    list[0]->description = Text("first");
    // A negative time, one second before the start of 1970.
    list[0]->created = -1;
    list[0]->global = 1;
    jobjectArray array = NewJavaLabelArray(env, list, 1);
    return ListResult(env, "VLMXGetLabelsResult", "labels", kJavaLabelClass, array, "numOfLabels",
                      1);
}

JNIEXPORT jobject JNICALL Java_JavaFrameProbe_repos(JNIEnv* env, jclass) {
    VLMXRepo** list = NewResultArray<VLMXRepo>(1);
    list[0] = NewResultRecord<VLMXRepo>();
    list[0]->branch = Text("main");
    list[0]->repository = Text("/r");
    // The four counts all differ, so two that were swapped would be noticed, and the -1 checks
    // that a negative one keeps its sign.
    list[0]->totalFiles = 10;
    list[0]->removedFiles = 1;
    list[0]->totalSubRepos = -1;
    list[0]->removedSubRepos = 2;
    jobjectArray array = NewJavaRepoArray(env, list, 1);
    return ListResult(env, "VLMXRepoListResult", "repos", kJavaRepoClass, array, "numOfRepos", 1);
}

// Actions 7 (a position without a C value), 33 and -1 (no constant).
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_history(JNIEnv* env, jclass) {
    const int32_t actions[] = {7, 33, -1, 12};
    FileHistoryItem** list = NewResultArray<FileHistoryItem>(4);
    for (int k = 0; k < 4; ++k) {
        list[k] = NewResultRecord<FileHistoryItem>();
        list[k]->action = actions[k];
        list[k]->version = uint32_t(k + 1);
        list[k]->actionVersion = 0xFFFFFFFF;
        list[k]->username = Text("carol");
    }
    // Only the last item has a branch; the other three leave theirs NULL.
    list[3]->actionBranch = Text("dev");
    jobjectArray array = NewJavaFileHistoryArray(env, list, 4);
    return ListResult(env, "VLMXFileHistoryResult", "historyItems", kJavaHistoryItemClass, array,
                      "numOfHistoryItems", 4);
}

JNIEXPORT jobject JNICALL Java_JavaFrameProbe_checkouts(JNIEnv* env, jclass) {
    CheckoutInfo** list = NewResultArray<CheckoutInfo>(1);
    list[0] = NewResultRecord<CheckoutInfo>();
    list[0]->username = Text("dave");
    list[0]->location = Text("/home/dave/w");
    list[0]->computer = Text("pc");
    list[0]->version = 3;
    list[0]->exclusive = 1;
    list[0]->checkoutTime = 1;
    jobjectArray array = NewJavaCheckoutInfoArray(env, list, 1);
    return ListResult(env, "VLMXFileCheckoutInfoResult", "checkoutInfo", kJavaCheckoutInfoClass,
                      array, "numOfCheckouts", 1);
}

// The record itself lives on the stack, and only its texts and the array of them are allocated.
// Index 1 of the three shared files stays NULL.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_shareInfo(JNIEnv* env, jclass) {
    ShareInfo share{};
    share.size = sizeof share;
    share.baseShare = Text("/base/a.c");
    share.sharedFileCount = 3;
    share.sharedFiles = NewResultArray<char>(3);
    share.sharedFiles[0] = Text("/x/a.c");
    share.sharedFiles[2] = Text("/z/a.c");
    jobject record = NewJavaShareInfo(env, share);
    // This must follow the conversion, which reads the texts that are freed here.
    vlmx_free_share_info(&share);
    return record;
}

// The class name goes to NewJavaResult exactly as the test gave it, without passing through
// JavaClassName as the names above do.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_result(JNIEnv* env, jclass, jstring className,
                                                     jint code) {
    JavaUtf8Text name;
    if (!name.Take(env, className)) return nullptr;
    return NewJavaResult(env, code, name.Get());
}

JNIEXPORT jlong JNICALL Java_JavaFrameProbe_seconds(JNIEnv* env, jclass, jobject date) {
    int64_t seconds = 0;
    // LLONG_MIN stands for a failed read, since 0 and -1 are ordinary times.
    return JavaDateToSeconds(env, date, seconds) ? seconds : LLONG_MIN;
}

JNIEXPORT jobject JNICALL Java_JavaFrameProbe_date(JNIEnv* env, jclass, jlong seconds) {
    return NewJavaDate(env, seconds);
}

// The value is not checked here, so positions outside the enumeration reach the lookup too.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_constant(JNIEnv* env, jclass, jstring enumClass,
                                                       jint value) {
    JavaUtf8Text name;
    if (!name.Take(env, enumClass)) return nullptr;
    return GetJavaEnumByOrdinal(env, name.Get(), value);
}

JNIEXPORT jint JNICALL Java_JavaFrameProbe_ordinal(JNIEnv* env, jclass, jobject constant,
                                                   jboolean checked) {
    int32_t value = 0;
    const bool read = checked ? GetJavaEnumOrdinalChecked(env, constant, value)
                              : GetJavaEnumOrdinal(env, constant, value);
    // Java ordinals start at 0, so INT_MIN cannot be mistaken for one.
    return read ? value : INT_MIN;
}

// An operation whose C side answers the byte length of the context's mainline (-1 for NULL)
// and moves the cookie on by one; the result's version is the type's position.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_run(JNIEnv* env, jclass, jobject context,
                                                  jobject type, jobject date, jstring text) {
    // Shared by the two lambdas: the first stores the position and the second writes it to the
    // result, so it has to outlive both.
    int32_t position = 0;
    return RunJavaOperation(
        env, context, "VLMXGetFileResult",
        [&](JavaArguments& in, VLMXContext& c) {
            position = in.Ordinal(type, "type");
            in.Seconds(date, "date");
            in.Text(text, "text");
            // One check covers the three reads above, and it comes before the cookie is changed.
            // The casts to int here and below give all the returns one type, which a lambda
            // without a declared return type needs.
            if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
            c.cookie += 1;
            // Counts bytes, not characters: "Main" answers 4, and a single \xc3\xbc answers 2.
            return c.mainline ? int(std::strlen(c.mainline)) : -1;
        },
        [&](JNIEnv* e, jclass resultClass, jobject result) {
            return SetJavaIntField(e, resultClass, result, "version", position);
        });
}

// A list operation whose C side answers one label named by the text.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_runList(JNIEnv* env, jclass, jobject context,
                                                      jstring text) {
    // Filled by the first lambda and read by the second. If the arguments are refused, both keep
    // these values, the same NULL and 0 as shape 1 of files.
    VLMXLabel** labels = nullptr;
    int32_t count = 0;
    return RunJavaOperation(
        env, context, "VLMXGetLabelsResult",
        [&](JavaArguments& in, VLMXContext&) {
            const char* name = in.Text(text, "text");
            if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
            labels = NewResultArray<VLMXLabel>(1);
            labels[0] = NewResultRecord<VLMXLabel>();
            // The label gets its own copy, because the name belongs to the arguments and not to
            // the list.
            labels[0]->name = Text(name);
            count = 1;
            return int(VLMX_OK);
        },
        [&](JNIEnv* e, jclass type, jobject result) {
            jobjectArray array = NewJavaLabelArray(e, labels, count);
            return SetJavaListResult(e, type, result, "labels", kJavaLabelClass, array,
                                     "numOfLabels", count);
        });
}

// connect's frame: the C side answers the cookie it was given.
JNIEXPORT jobject JNICALL Java_JavaFrameProbe_runConnect(JNIEnv* env, jclass, jobject context) {
    return RunJavaConnect(env, context,
                          [](JavaArguments&, VLMXContext& c) { return int(c.cookie); });
}

// The last-error text of this library's own copy of the frame, which the probe's methods set
// (libvlmx.so keeps another).
JNIEXPORT jstring JNICALL Java_JavaFrameProbe_lastError(JNIEnv* env, jclass, jint code) {
    char* text = vlmx_get_last_error(code);
    jstring message = NewJavaString(env, text);
    // Freed only after the Java string has been made from it.
    vlmx_free_string(text);
    return message;
}

// Returns the record as one line of text for the test to compare. If no field were set it would
// begin "label=(null) flag=0 number=0"; the last word tells whether all the fields were read.
JNIEXPORT jstring JNICALL Java_JavaFrameProbe_options(JNIEnv* env, jclass, jobject options) {
    ProbeOptions record{};
    // Owns the text that record.label points to, so it must live until the line below is built. A
    // deque does not move its elements when it grows at an end, so pointers to earlier ones hold.
    std::deque<JavaUtf8Text> texts;
    // Answered before any field is read; "null" means no options object, unlike the "(null)" of a
    // missing label.
    if (!options) return NewJavaString(env, "null");
    const bool all = ReadJavaOptionFields(env, options, &record, kProbeOptionFields, texts).all;
    const std::string text =
        std::string("label=") + (record.label ? record.label : "(null)") +
        " flag=" + std::to_string(record.flag) + " number=" + std::to_string(record.number) +
        " fileType=" + std::to_string(record.fileType) +
        " timestampType=" + std::to_string(record.timestampType) + (all ? " all" : " partial");
    return NewJavaString(env, text.c_str());
}

}  // extern "C"
