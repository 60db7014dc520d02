/* The exported functions of libvlmx: connect to an SCM server, run operations on its
 * repositories, read the last error. Every function returns an int result code (0 on success,
 * -100..-107 for faults of the interface itself, 1..255 from the commands and the server);
 * vlmx_get_last_error turns a code into its message. Texts in and out are NUL-terminated UTF-8.
 *
 * One process holds at most one session. The library starts no threads; a caller that calls
 * from several threads serializes its calls.
 *
 * Plain C (C99 or later) and C++. */
#ifndef VLMX_H
#define VLMX_H

#include <stdint.h>

#if defined(VLMX_BUILDING_LIBRARY)
#define VLMX_API __attribute__((visibility("default")))
#else
#define VLMX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Receives each chunk of a running command's result text (UTF-8, CR LF line ends) and the
 * caller's callbackData. The text is valid only during the call. */
typedef void (*VLMXStatusCallback)(const char* text, void* callbackData);

/* Caller-owned: names the session and the mainline and branch to work in. */
typedef struct VLMXContext {
    uint32_t size;   /* sizeof(VLMXContext), set by the caller; the library does not read it */
    int32_t cookie;  /* the session id vlmx_connect returned; -1 after vlmx_disconnect */
    const char* mainline;
    const char* branch;
    VLMXStatusCallback statusCallback; /* NULL: results are not shown while they run */
    void* callbackData;                /* handed unchanged to statusCallback */
} VLMXContext;

/* Result codes. Codes 2 to 255 are the server's status codes. */
enum VLMXErrorCode {
    VLMX_OK = 0,
    VLMX_ERR_FAILED = 1,
    VLMX_ERR_INVALID_PARAMETER = -100,
    VLMX_ERR_CONTEXT_NOT_INITIALIZED = -101,
    VLMX_ERR_PROMOTE_NOT_COMPLETED = -102,
    VLMX_ERR_REBASE_NOT_COMPLETED = -103,
    VLMX_ERR_COOKIE_MISMATCH = -104,
    VLMX_ERR_OUT_OF_MEMORY = -105,
    VLMX_ERR_SOCKET_STARTUP = -106,
    VLMX_ERR_ALREADY_CONNECTED = -107
};

/* Connects to host:port and logs in. On success the context's cookie holds the session id and
 * its statusCallback and callbackData are NULL. The password is kept only for the login. */
VLMX_API int vlmx_connect(const char* host, uint32_t port, const char* username,
                          const char* password, VLMXContext* context);

/* Logs off, closes the connection and sets the context's cookie to -1. */
VLMX_API void vlmx_disconnect(VLMXContext* context);

/* The message of a result code, with the detail of the last call in " : [...]"; NULL when
 * there is nothing to say. Release the text with vlmx_free_string. */
VLMX_API char* vlmx_get_last_error(int code);

/* Releases a text the library returned; NULL is ignored. */
VLMX_API void vlmx_free_string(char* text);

#ifdef __cplusplus
}
#endif

#endif /* VLMX_H */
