// The native methods of the branches: creating, renaming, removing and restoring one, and
// promoting and rebasing a branch, a repository or a file.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"

namespace {

VLMXBranchType BranchType(int32_t ordinal) {
    return static_cast<VLMXBranchType>(ordinal);
}

}  // namespace

extern "C" {

VLMX_JAVA_METHOD(createBranch)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring newBranch, jstring comment,
 jobject type, jboolean copyCustomFields) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(newBranch, "newBranch");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_create_branch(&c, repo, name, note, BranchType(kind),
                                  in.Flag(copyCustomFields));
    });
}

VLMX_JAVA_METHOD(createBranchFromTimestamp)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring newBranch, jobject timestamp,
 jboolean includeRemovedFiles, jstring comment, jobject type, jboolean copyCustomFields) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const int64_t seconds = in.Seconds(timestamp, "timestamp");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(newBranch, "newBranch");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_create_branch_from_timestamp(&c, repo, name, seconds,
                                                 in.Flag(includeRemovedFiles), note,
                                                 BranchType(kind), in.Flag(copyCustomFields));
    });
}

VLMX_JAVA_METHOD(createBranchFromLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring newBranch, jstring labelName,
 jboolean includeRemovedFiles, jstring comment, jobject type, jboolean copyCustomFields) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int32_t kind = in.Ordinal(type, "type");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(newBranch, "newBranch");
        const char* label = in.Text(labelName, "labelName");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_create_branch_from_label(&c, repo, name, label, in.Flag(includeRemovedFiles),
                                             note, BranchType(kind), in.Flag(copyCustomFields));
    });
}

VLMX_JAVA_METHOD(renameBranch)
(JNIEnv* env, jclass, jobject context, jstring newBranch, jstring comment) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* name = in.Text(newBranch, "newBranch");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rename_branch(&c, name, note);
    });
}

VLMX_JAVA_METHOD(removeBranch)
(JNIEnv* env, jclass, jobject context, jstring comment, jboolean permanent, jstring username) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* note = in.Text(comment, "comment");
        const char* user = in.Text(username, "username");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_remove_branch(&c, note, in.Flag(permanent), user);
    });
}

VLMX_JAVA_METHOD(restoreBranch)
(JNIEnv* env, jclass, jobject context, jstring comment, jstring username) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* note = in.Text(comment, "comment");
        const char* user = in.Text(username, "username");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_restore_branch(&c, note, user);
    });
}

VLMX_JAVA_METHOD(promoteBranch)
(JNIEnv* env, jclass, jobject context, jstring label, jstring comment, jboolean skipServerAutoMerge,
 jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* labelText = in.Text(label, "label");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_promote_branch(&c, labelText, note, in.Flag(skipServerAutoMerge),
                                   in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(promoteFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring label,
 jstring comment, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* labelText = in.Text(label, "label");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_promote_file(&c, repo, name, labelText, note, in.Flag(skipServerAutoMerge),
                                 in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(promoteRepository)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring label, jstring comment,
 jboolean recursive, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* labelText = in.Text(label, "label");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_promote_repository(&c, repo, labelText, note, in.Flag(recursive),
                                       in.Flag(skipServerAutoMerge),
                                       in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(rebaseBranch)
(JNIEnv* env, jclass, jobject context, jstring comment, jstring labelToApply,
 jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_branch(&c, note, apply, in.Flag(skipServerAutoMerge),
                                  in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(rebaseBranchFromTimestamp)
(JNIEnv* env, jclass, jobject context, jobject timestamp, jstring comment, jstring labelToApply,
 jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int64_t seconds = in.Seconds(timestamp, "timestamp");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_branch_from_timestamp(&c, seconds, note, apply,
                                                 in.Flag(skipServerAutoMerge),
                                                 in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(rebaseBranchFromlabel)
(JNIEnv* env, jclass, jobject context, jstring label, jstring comment, jstring labelToApply,
 jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* from = in.Text(label, "label");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_branch_from_label(&c, from, note, apply, in.Flag(skipServerAutoMerge),
                                             in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(rebaseBranchFromSnapshot)
(JNIEnv* env, jclass, jobject context, jstring snapshotBranch, jstring comment,
 jstring labelToApply, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* snapshot = in.Text(snapshotBranch, "snapshotBranch");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_branch_from_snapshot(&c, snapshot, note, apply,
                                                in.Flag(skipServerAutoMerge),
                                                in.Flag(ignoreBrokenShareWarnings));
    });
}

VLMX_JAVA_METHOD(rebaseFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring comment,
 jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings, jstring labelToApply) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_file(&c, repo, name, note, in.Flag(skipServerAutoMerge),
                                in.Flag(ignoreBrokenShareWarnings), apply);
    });
}

VLMX_JAVA_METHOD(rebaseFileFromTimestamp)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jobject timestamp,
 jstring comment, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings,
 jstring labelToApply) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const int64_t seconds = in.Seconds(timestamp, "timestamp");
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_file_from_timestamp(&c, repo, name, seconds, note,
                                               in.Flag(skipServerAutoMerge),
                                               in.Flag(ignoreBrokenShareWarnings), apply);
    });
}

VLMX_JAVA_METHOD(rebaseFileFromLabel)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring label,
 jstring comment, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings,
 jstring labelToApply) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* from = in.Text(label, "label");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_file_from_label(&c, repo, name, from, note, in.Flag(skipServerAutoMerge),
                                           in.Flag(ignoreBrokenShareWarnings), apply);
    });
}

VLMX_JAVA_METHOD(rebaseFileFromSnapshot)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring snapshotBranch,
 jstring comment, jboolean skipServerAutoMerge, jboolean ignoreBrokenShareWarnings,
 jstring labelToApply) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* snapshot = in.Text(snapshotBranch, "snapshotBranch");
        const char* note = in.Text(comment, "comment");
        const char* apply = in.Text(labelToApply, "labelToApply");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rebase_file_from_snapshot(&c, repo, name, snapshot, note,
                                              in.Flag(skipServerAutoMerge),
                                              in.Flag(ignoreBrokenShareWarnings), apply);
    });
}

}  // extern "C"
