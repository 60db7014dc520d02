// The native methods of sharing and breaking shares, rolling a file back, undoing a check-out
// and the users.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethods.h"
#include "api/java/JavaValues.h"

extern "C" {

VLMX_JAVA_METHOD(breakShare)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring comment) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_break_share(&c, repo, name, note);
    });
}

VLMX_JAVA_METHOD(breakShareByRepo)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring comment, jboolean recursive) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_break_share_by_repo(&c, repo, note, in.Flag(recursive));
    });
}

VLMX_JAVA_METHOD(shareFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring destRepository,
 jstring comment) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* dest = in.Text(destRepository, "destRepository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_share_file(&c, repo, name, dest, note);
    });
}

VLMX_JAVA_METHOD(shareRepository)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring destRepository, jstring comment,
 jboolean recursive) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* dest = in.Text(destRepository, "destRepository");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_share_repository(&c, repo, dest, note, in.Flag(recursive));
    });
}

VLMX_JAVA_METHOD(rollbackFile)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename, jstring comment,
 jint version) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        const char* note = in.Text(comment, "comment");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_rollback_file(&c, repo, name, note, unsigned(version));
    });
}

VLMX_JAVA_METHOD(undoCheckout)
(JNIEnv* env, jclass, jobject context, jstring repository, jstring filename) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* repo = in.Text(repository, "repository");
        const char* name = in.Text(filename, "filename");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_undo_checkout(&c, repo, name);
    });
}

VLMX_JAVA_METHOD(addUser)
(JNIEnv* env, jclass, jobject context, jstring username, jstring password, jstring firstName,
 jstring lastName, jstring middleInitials, jstring company, jobject emailType, jstring emailAddress,
 jstring phoneNumber, jstring address, jstring notes) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        // A null e-mail type passes 0, which the C function refuses as out of range.
        const int32_t mail = emailType ? CallJavaEnumOrdinal(env, emailType) : 0;
        const char* user = in.Text(username, "username");
        const char* secret = in.Text(password, "password");
        const char* first = in.Text(firstName, "firstName");
        const char* last = in.Text(lastName, "lastName");
        const char* middle = in.Text(middleInitials, "middleInitials");
        const char* firm = in.Text(company, "company");
        const char* mailAddress = in.Text(emailAddress, "emailAddress");
        const char* phone = in.Text(phoneNumber, "phoneNumber");
        const char* postal = in.Text(address, "address");
        const char* note = in.Text(notes, "notes");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_add_user(&c, user, secret, first, last, middle, firm,
                             static_cast<VLMXEmailType>(mail), mailAddress, phone, postal, note);
    });
}

VLMX_JAVA_METHOD(retrieveUser)(JNIEnv* env, jclass, jobject context, jstring username) {
    return RunJavaPlain(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* user = in.Text(username, "username");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_retrieve_user(&c, user);
    });
}

}  // extern "C"
