// The native methods of the repository structure: adding files and directories, creating
// repositories and renaming, removing and restoring files and repositories.

#include <jni.h>

#include <cstddef>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"
#include "api/java/JavaRecords.h"

namespace {

// Each row ties an options field's name to the kind of its value and to the byte offset of the
// AddOptions member it belongs to. offsetof follows a member that moves, but the names are plain
// strings the compiler cannot check. The Ordinal row also carries its enumeration class.
const JavaOptionField kAddOptionFields[] = {
    {"label", JavaOptionKind::Text, offsetof(AddOptions, label)},
    {"state", JavaOptionKind::Text, offsetof(AddOptions, state)},
    {"fileType", JavaOptionKind::Ordinal, offsetof(AddOptions, fileType), kJavaFileTypeEnum},
};

}  // namespace

extern "C" {

// The lambda takes the JNI arguments by reference and does all its work through the argument
// reader and context RunJavaPlain hands it; its int becomes the Java result. The other methods
// here follow the same pattern: texts first, one test, then a single library call.
VLMX_JAVA_METHOD(addFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localfile, jstring comment,
 jobject options, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* file = in.Text(localfile, "localfile");
        const char* note = in.Text(comment, "comment");
        // The record lives on the lambda's stack, so a pointer into it is good only until the
        // library call returns. The braces zero it, so a member that nobody fills in reads as zero
        // or null.
        AddOptions record{};
        // The table has no row for the size, so it is set by hand, before Options is given the
        // record.
        record.size = sizeof record;
        AddOptions* opts = in.Options(options, record, kAddOptionFields);
        // One test covers all the conversions above, so it must stay below the last of them and
        // above the library call. The int cast gives both returns the same type, which the
        // lambda's deduced return type needs.
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // Java has no unsigned int: an ID above 2147483647 arrives negative, and the cast brings
        // it back, so -1 becomes 4294967295.
        return vlmx_add_file(&c, repo, file, note, opts, unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(addDirectory)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring localDirectory, jstring comment,
 jboolean recursive, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* dir = in.Text(localDirectory, "localDirectory");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // The flag is converted in the call itself, after the Ok test, so that test speaks only
        // for the three texts.
        return vlmx_add_directory(&c, repo, dir, note, in.Flag(recursive), unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(createRepo)
(JNIEnv* env, jclass, jobject context, jstring parentRepository, jstring newRepository,
 jstring comment, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        // Parent and new name go to the library as two separate texts; no path is joined here.
        const char* parent = in.Text(parentRepository, "parentRepository");
        const char* name = in.Text(newRepository, "newRepository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_create_repo(&c, parent, name, note, unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(renameFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring oldFilename, jstring newFilename,
 jstring comment, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        // Old and new name have the same C type, so swapping them would still compile and would
        // rename in the wrong direction. The old name goes first.
        const char* from = in.Text(oldFilename, "oldFilename");
        const char* to = in.Text(newFilename, "newFilename");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rename_file(&c, repo, from, to, note, unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(renameRepo)
(JNIEnv* env, jclass, jobject context, jstring oldRepository, jstring newRepository,
 jstring comment, jint changeListID) {
    // Unlike renameFile, no separate repository is passed: the two names alone say what is renamed
    // and to what.
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* from = in.Text(oldRepository, "oldRepository");
        const char* to = in.Text(newRepository, "newRepository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rename_repo(&c, from, to, note, unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(deleteFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring comment,
 jboolean permanent, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_delete_file(&c, repo, name, note, in.Flag(permanent), unsigned(changeListID));
    });
}

VLMX_JAVA_METHOD(deleteRepo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring comment, jboolean permanent,
 jboolean recursive, jint changeListID) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // Permanent comes before recursive, in the Java signature and in the C call alike. Both
        // are flags, so an exchange would go unnoticed by the compiler.
        return vlmx_delete_repo(&c, repo, note, in.Flag(permanent), in.Flag(recursive),
                                unsigned(changeListID));
    });
}

// Restoring takes no change list ID, here or in restoreRepo, so neither call has the unsigned
// conversion the other methods end with.
VLMX_JAVA_METHOD(restoreFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring comment) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_restore_file(&c, repo, name, note);
    });
}

VLMX_JAVA_METHOD(restoreRepo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring comment, jboolean recursive) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_restore_repo(&c, repo, note, in.Flag(recursive));
    });
}

}  // extern "C"
