#pragma once
// Texts between Java strings (UTF-16) and the library's UTF-8. The JVM's own UTF functions
// give modified UTF-8 (U+0000 as two bytes, characters above U+FFFF as two encoded surrogate
// halves), which the library and the server do not read as the same text: every text is
// converted here instead.

#include <jni.h>

#include <cstddef>
#include <memory>

// A Java string's text as UTF-8, held for one native call. The bytes are wiped when the text
// goes, since it may be a password.
class JavaUtf8Text {
public:
    JavaUtf8Text() = default;
    ~JavaUtf8Text();
    JavaUtf8Text(const JavaUtf8Text&) = delete;
    JavaUtf8Text& operator=(const JavaUtf8Text&) = delete;

    // Takes the string's text; a null string gives a null text. False when the text cannot
    // become a C text: it holds U+0000 (which would end it early), or memory ran out. An
    // unpaired surrogate becomes U+FFFD.
    bool Take(JNIEnv* env, jstring string);
    // NUL-terminated UTF-8, or null for a null string.
    const char* Get() const { return bytes.get(); }
    // The last Take failed because the text holds U+0000 (and not for want of memory).
    bool HeldNul() const { return heldNul; }

private:
    void Wipe();
    std::unique_ptr<char[]> bytes;
    size_t room = 0;
    bool heldNul = false;
};

// A new Java string of the UTF-8 text; an ill-formed sequence becomes U+FFFD. Null for a null
// text or when the string cannot be made.
jstring NewJavaString(JNIEnv* env, const char* utf8);
