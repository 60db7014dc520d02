#pragma once
// Enumerations and dates between Java and C. A Java enumeration constant stands for the C
// value equal to its position, so the constants of each Java enumeration are declared in the
// order of the C values. A C time is signed seconds since 1970-01-01 00:00 UTC; a Java time
// is a java.util.Date.

#include <jni.h>

#include <cstdint>

// The constant's ordinal; false for a null object or one whose class has no ordinal().
bool GetJavaEnumOrdinal(JNIEnv* env, jobject constant, int32_t& ordinal);
// As above, and false for a negative ordinal too.
bool GetJavaEnumOrdinalChecked(JNIEnv* env, jobject constant, int32_t& ordinal);
// The ordinal, or -1 when it cannot be had.
int32_t CallJavaEnumOrdinal(JNIEnv* env, jobject constant);
// The constant at position `value` of the enumeration class (plain name, for instance
// "com/orvanta/divarivedaz/api/VLMXAPI$eFileType"); null for a negative value, one past the
// last constant, or a class that cannot be found.
jobject GetJavaEnumByOrdinal(JNIEnv* env, const char* enumClass, int32_t value);

// The date's milliseconds divided by 1000, truncated toward zero; false for a null object or
// one without getTime().
bool JavaDateToSeconds(JNIEnv* env, jobject date, int64_t& seconds);
// A new java.util.Date of the moment, or null.
jobject NewJavaDate(JNIEnv* env, int64_t seconds);
