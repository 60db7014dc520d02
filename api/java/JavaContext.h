#pragma once
// The Java context object of a native method and the native VLMXContext made from it. The
// Java object may be of any class with the fields `cookie` (int), `Mainline` and `Branch`
// (String); the library finds them by name.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaText.h"

// The native context of one call with its own copies of the two names.
struct JavaContextCopy {
    VLMXContext native{};
    JavaUtf8Text mainline;
    JavaUtf8Text branch;
};

enum class JavaContextRead {
    Read,
    NoCookie,          // the object's class has no int field `cookie` (or the object is null)
    UnusableMainline,  // a name cannot cross into C (JavaUtf8Text::Take)
    UnusableBranch
};

// Fills the copy from the Java object: size, cookie, the two names (a missing or null field
// gives a NULL name) and no status callback. Anything but Read leaves the copy unfilled.
JavaContextRead ReadJavaContext(JNIEnv* env, jobject context, JavaContextCopy& copy);
// Sets `Mainline`, `Branch` and `cookie` of the Java object from the native context, in this
// order (a field that cannot be set is skipped).
void WriteJavaContext(JNIEnv* env, const JavaContextCopy& copy, jobject context);
