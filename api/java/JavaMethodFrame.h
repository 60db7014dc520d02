#pragma once
// The frame every native method of VLMXAPI runs in:
//   - a null context object gives -101 and nothing is called; a context object that cannot be
//     read gives -100 and nothing is called;
//   - the arguments are converted (JavaArguments); the first conversion that fails gives -100
//     and the C function is not called;
//   - each of these refusals leaves a last-error detail that names the context or the argument
//     ("type parameter not defined."), as the C functions' own checks do, never the text an
//     earlier call left;
//   - after the call the context object gets the cookie and the names back;
//   - the result object of the method's class carries the code and the outputs.
// All of it runs in a local frame of its own, so that only the result object outlives the
// call, and nothing thrown inside (a failed allocation) reaches the JVM: the method returns
// null then.
//
// The call only converts the arguments and calls the C function. The fill then runs in every
// case: after the call, when the C function was not called (its outputs still hold their
// initial values: 0, NULL lists with count 0, zeroed records) and when the result object
// could not be made (result null: every setter fails). So it is the one place where the C
// outputs become Java objects and are released, and a failed call still gives empty arrays.
// A native method is then a few lines:
//
//   VLMXLabel** labels = nullptr;
//   int32_t count = 0;
//   return RunJavaOperation(env, context, "VLMXGetLabelsResult",
//       [&](JavaArguments& in, VLMXContext& c) {
//           const char* owner = in.Text(ownerString, "owner");
//           if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
//           return vlmx_get_labels(&c, in.Flag(showHidden), owner, in.Flag(global), &labels,
//                                  &count);
//       },
//       [&](JNIEnv* e, jclass type, jobject result) {
//           jobjectArray array = NewJavaLabelArray(e, labels, count);  // releases the list
//           return SetJavaListResult(e, type, result, "labels", kJavaLabelClass, array,
//                                    "numOfLabels", count);
//       });

#include <jni.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "api/c/vlmx.h"
#include "api/java/JavaOptions.h"
#include "api/java/JavaText.h"

// The Java arguments of one call in their C forms, kept until the call has returned.
class JavaArguments {
public:
    explicit JavaArguments(JNIEnv* jniEnv) : env(jniEnv) {}

    // Each conversion takes the Java argument's name, which a refusal's detail gives.

    // The string's UTF-8 text; NULL for a null string (the C function's checks report it).
    const char* Text(jstring string, const char* name);
    // An enumeration constant's position; a null constant or a negative position fails.
    int32_t Ordinal(jobject constant, const char* name);
    // As Ordinal, but a negative position passes.
    int32_t OrdinalUnchecked(jobject constant, const char* name);
    // A java.util.Date as seconds since 1970; a null date fails.
    int64_t Seconds(jobject date, const char* name);
    static int32_t Flag(jboolean value) { return value ? 1 : 0; }
    // An option object read into the C record (JavaOptions.h): the record, or NULL for a null
    // object. A field that cannot be read stays as it was and fails nothing, but a String
    // field whose text cannot become a C text fails, naming the field ("label in options").
    template <class Record>
    Record* Options(jobject options, Record& record, std::span<const JavaOptionField> fields) {
        if (!options) return nullptr;
        RefuseOptionText(ReadJavaOptionFields(env, options, &record, fields, texts));
        return &record;
    }

    // Every conversion so far succeeded.
    bool Ok() const { return refusal.empty(); }
    // The detail of the first conversion that failed ("type parameter not defined.").
    const std::string& Refusal() const { return refusal; }
    JNIEnv* Env() const { return env; }

private:
    // Keeps the first failure only: the method ends at it. `subject` is what the detail
    // names ("owner parameter", "label in options").
    void Refuse(const std::string& subject, const char* why);
    void Refuse(const char* name, const char* why) {
        Refuse(name + std::string(" parameter"), why);
    }
    void RefuseOptionText(const JavaOptionsRead& read);

    JNIEnv* env;
    std::string refusal;
    std::deque<JavaUtf8Text> texts;  // a deque: the texts handed out never move
};

// Calls the C function with the native context and answers its code.
using JavaCall = std::function<int(JavaArguments& arguments, VLMXContext& context)>;
// Converts and releases the C outputs and sets the method's further result fields (result may
// be null); false makes the result null.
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
