#pragma once
// Option objects: Java objects of any class whose fields, found by name, fill a C option
// record. A field that is missing, null or cannot be read leaves the C field as it was (0 or
// NULL) and the call still goes ahead; only a null option object passes NULL. A String field
// whose text cannot become a C text (it holds U+0000) is different: dropping it would make
// the call do something else than asked (a check-in without its label), so the reader names
// it and the method refuses the call.

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

class JavaUtf8Text;

enum class JavaOptionKind : uint8_t {
    Text,            // String -> const char* (a copy kept for the call)
    Flag,            // boolean -> int32_t 0 or 1
    Int,             // int -> int32_t or uint32_t
    Ordinal,         // the constant of enumClass -> int32_t position
    OrdinalChecked,  // as Ordinal; a negative position is not read
};
struct JavaOptionField {
    const char* name;
    JavaOptionKind kind;
    size_t offset;
    const char* enumClass = nullptr;
};

// What reading an option object found.
struct JavaOptionsRead {
    bool all = false;  // every field was read
    // The first String field whose text cannot become a C text, or null; heldNul says whether
    // it holds U+0000 (and not that memory ran out).
    const JavaOptionField* unusableText = nullptr;
    bool heldNul = false;
};

// Fills the record from the object's fields in table order, keeping the text copies in
// `texts` (which must outlive the call).
JavaOptionsRead ReadJavaOptionFields(JNIEnv* env, jobject options, void* record,
                                     std::span<const JavaOptionField> fields,
                                     std::deque<JavaUtf8Text>& texts);
