// The native methods of the labels: the list of a mainline's labels, and making, renaming,
// deleting and applying one.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"

extern "C" {

VLMX_JAVA_METHOD(getLabels)
(JNIEnv* env, jclass, jobject context, jboolean showHidden, jstring owner, jboolean global) {
    // Declared outside the call because the fill reads it after the call has ended; the array
    // builder then takes over the C list.
    JavaList<VLMXLabel> labels;
    return RunJavaList(env, context, "VLMXGetLabelsResult", labels, &NewJavaLabelArray, "labels",
                       kJavaLabelClass, "numOfLabels", [&](JavaArguments& in, VLMXContext& c) {
                           // A null owner passes the check below and reaches the C function as
                           // NULL; only a text that cannot become a C text is refused here.
                           const char* ownerText = in.Text(owner, "owner");
                           if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
                           return vlmx_get_labels(&c, in.Flag(showHidden), ownerText,
                                                  in.Flag(global), &labels.items, &labels.count);
                       });
}

// The lower-case l in createlabel is part of the exported name the JVM looks up, so it cannot be
// changed without changing the Java declaration as well.
VLMX_JAVA_METHOD(createlabel)
(JNIEnv* env, jclass, jobject context, jstring labelName, jstring labelDescription, jboolean global,
 jboolean hidden) {
    // A plain method has no outputs besides its code, so there is no fill and nothing to release.
    // Refused arguments still give a VLMXResult, carrying the invalid-parameter code.
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* name = in.Text(labelName, "labelName");
        const char* description = in.Text(labelDescription, "labelDescription");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_create_label(&c, name, description, in.Flag(global), in.Flag(hidden));
    });
}

// Labels one version of one file. The four texts are converted in turn and the first that fails
// names the error, so a bad repository hides a bad label.
VLMX_JAVA_METHOD(addFileToLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring labelName,
 jstring comment, jint version) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* label = in.Text(labelName, "labelName");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // The cast keeps the bits of the Java int: 7 stays 7, while -1 arrives as 4294967295. No
        // range check is made before the call.
        return vlmx_add_file_to_label(&c, repo, name, label, note, unsigned(version));
    });
}

// Takes no version, unlike addFileToLabel; `recursive` is passed on as 0 or 1 and any walk through
// sub-repositories is left to the C function.
VLMX_JAVA_METHOD(addRepoToLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring labelName, jstring comment,
 jboolean recursive) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* label = in.Text(labelName, "labelName");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_add_repo_to_label(&c, repo, label, note, in.Flag(recursive));
    });
}

VLMX_JAVA_METHOD(renameLabel)
(JNIEnv* env, jclass, jobject context, jstring oldLabelName, jstring newLabelName) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        // The quoted names appear in the error detail. An old name holding a NUL character gives
        // "oldLabelName parameter not valid: it holds U+0000."
        const char* from = in.Text(oldLabelName, "oldLabelName");
        const char* to = in.Text(newLabelName, "newLabelName");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        // The old name goes first. Both are plain text pointers, so the compiler would not notice
        // a swap.
        return vlmx_rename_label(&c, from, to);
    });
}

// The label is given by name alone; a null name is not refused here and reaches the C function as
// NULL.
VLMX_JAVA_METHOD(deleteLabel)(JNIEnv* env, jclass, jobject context, jstring labelName) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* label = in.Text(labelName, "labelName");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_delete_label(&c, label);
    });
}

// The counterpart of addFileToLabel without a version argument, so the caller cannot choose here
// which version is taken out.
VLMX_JAVA_METHOD(removeFileFromLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring labelName,
 jstring comment) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* label = in.Text(labelName, "labelName");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_remove_file_from_label(&c, repo, name, label, note);
    });
}

// Takes the same arguments in the same order as addRepoToLabel, so a change to the conversions of
// one usually belongs in the other too.
VLMX_JAVA_METHOD(removeRepoFromLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring labelName, jstring comment,
 jboolean recursive) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* label = in.Text(labelName, "labelName");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_remove_repo_from_label(&c, repo, label, note, in.Flag(recursive));
    });
}

}  // extern "C"
