// The native methods of VLMXAPI that open and close the session and read the last error.

#include <jni.h>

#include "api/c/vlmx.h"
#include "api/java/JavaMethodFrame.h"
#include "api/java/JavaText.h"
#include "api/java/JniChecks.h"

extern "C" {

JNIEXPORT jobject JNICALL Java_com_orvanta_divarivedaz_api_VLMXAPI_connect(JNIEnv* env, jclass,
                                                                           jstring host, jint port,
                                                                           jstring username,
                                                                           jstring password,
                                                                           jobject context) {
    return RunJavaConnect(env, context, [&](JavaArguments& in, VLMXContext& c) {
        const char* hostText = in.Text(host, "host");
        const char* userText = in.Text(username, "username");
        const char* passwordText = in.Text(password, "password");
        if (!in.Ok()) return int(VLMX_ERR_INVALID_PARAMETER);
        return vlmx_connect(hostText, uint32_t(port), userText, passwordText, &c);
    });
}

JNIEXPORT void JNICALL Java_com_orvanta_divarivedaz_api_VLMXAPI_disconnect(JNIEnv* env, jclass,
                                                                           jobject context) {
    // Without a readable context there is nothing to close: no call at all.
    if (!context) return;
    RunJavaOperation(env, context, nullptr, [](JavaArguments&, VLMXContext& c) {
        vlmx_disconnect(&c);
        return int(VLMX_OK);
    });
}

JNIEXPORT jstring JNICALL Java_com_orvanta_divarivedaz_api_VLMXAPI_getLastError(JNIEnv* env, jclass,
                                                                                jint code) {
    if (!env) return nullptr;
    char* text = vlmx_get_last_error(code);
    jstring message = NewJavaString(env, text);
    vlmx_free_string(text);
    return message;
}

}  // extern "C"
