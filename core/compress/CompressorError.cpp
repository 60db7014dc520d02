/*
 * Turns an error code into its fixed text by using the code as table index, so the texts must stay
 * in the enum's order.
 */
#include "core/compress/CompressorError.h"

const char* CompressorErrorText(uint32_t code, bool forDecompressor) {
    static const char* const texts[] = {
        nullptr,
        "General error.",
        "File write error.",
        "File read error.",
        "Memory error.",
        "Max compressed size exceeded.",
    };
    if (code == CompressorMaxSizeExceeded && forDecompressor) return "Undefined error.";
    if (code < sizeof(texts) / sizeof(texts[0])) return texts[code];
    return "Undefined error.";
}
