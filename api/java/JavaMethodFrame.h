#pragma once
// The frame every native method of VLMXAPI runs in:
//   - a null context object gives -101 and nothing is called; a context object that cannot be
//     read gives -100 and nothing is called;
//   - the arguments are converted (JavaArguments); the first conversion that fails gives -100
//     and the C function is not called;
//   - after the call the context object gets the cookie and the names back;
//   - the result object of the method's class carries the code and the outputs.
// All of it runs in a local frame of its own, so that only the result object outlives the
// call, and nothing thrown inside (a failed allocation) reaches the JVM: the method returns
// null then.
//
// The call converts the C outputs into Java objects and releases them itself, so that no C
// list outlives the call whatever happens to the result object. A native method is then a few
// lines:
//
//   uint32_t version = 0;
//   return RunJavaOperation(env, context, "VLMXGetFileResult",
//       [&](JavaArguments& in, VLMXContext& c) {
//           const int32_t type = in.Ordinal(typeObject);
//           const char* repository = in.Text(repositoryString);
//           if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
//           return vlmx_get_file(&c, repository, ..., type, &version, ...);
//       },
//       [&](JNIEnv* e, jclass type, jobject result) {
//           return SetJavaIntField(e, type, result, "version", jint(version));
//       });

#include <jni.h>

#include <cstdint>
#include <deque>
#include <functional>

#include "api/c/vlmx.h"
#include "api/java/JavaOptions.h"
#include "api/java/JavaText.h"

// The Java arguments of one call in their C forms, kept until the call has returned.
class JavaArguments {
public:
    explicit JavaArguments(JNIEnv* env) : env(env) {}

    // The string's UTF-8 text; NULL for a null string (the C function's checks report it).
    const char* Text(jstring string);
    // An enumeration constant's position; a null constant or a negative position fails.
    int32_t Ordinal(jobject constant);
    // As Ordinal, but a negative position passes.
    int32_t OrdinalUnchecked(jobject constant);
    // A java.util.Date as seconds since 1970; a null date fails.
    int64_t Seconds(jobject date);
    static int32_t Flag(jboolean value) { return value ? 1 : 0; }
    // An option object read into the C record (JavaOptions.h): the record, or NULL for a null
    // object. A field that cannot be read stays as it was and fails nothing.
    template <class Record>
    Record* Options(jobject options, Record& record, std::span<const JavaOptionField> fields) {
        if (!options) return nullptr;
        ReadJavaOptionFields(env, options, &record, fields, texts);
        return &record;
    }

    // Every conversion so far succeeded.
    bool Ok() const { return ok; }
    JNIEnv* Env() const { return env; }

private:
    JNIEnv* env;
    bool ok = true;
    std::deque<JavaUtf8Text> texts;  // a deque: the texts handed out never move
};

// Calls the C function with the native context and answers its code.
using JavaCall = std::function<int(JavaArguments& arguments, VLMXContext& context)>;
// Sets the method's further result fields; false makes the result null.
using JavaFill = std::function<bool(JNIEnv* env, jclass resultClass, jobject result)>;

// The frame for every method that takes a context object. `resultClass` is the simple name
// of the result class in the binding's package ("VLMXResult"); null makes no result object.
jobject RunJavaOperation(JNIEnv* env, jobject context, const char* resultClass,
                         const JavaCall& call, const JavaFill& fill = nullptr);

// connect's frame: an unreadable context object goes on as cookie 0 with no names, and the
// cookie handed to the C function is always 0.
jobject RunJavaConnect(JNIEnv* env, jobject context, const JavaCall& call);

// The whole class name of a result or record class of the binding's package.
const char* JavaClassName(const char* simpleName, char (&buffer)[128]);
