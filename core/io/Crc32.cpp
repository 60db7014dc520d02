#include "core/io/Crc32.h"

#include <zlib.h>

uint32_t UpdateCrc32(const void* bytes, uint32_t count, uint32_t running) {
    if (!bytes || count == 0) return running;
    return static_cast<uint32_t>(crc32(running, static_cast<const Bytef*>(bytes), count));
}

uint32_t UpdateTextCrc32(const void* bytes, uint32_t count, uint32_t running, TextCrcState& state) {
    static const Bytef cr = 0x0D;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t runStart = 0;  // ordinary bytes since runStart go to zlib in one call
    for (uint32_t i = 0; i < count && state != TextCrcBinary; ++i) {
        const uint8_t b = p[i];
        if (b != 0x0A && b != 0x00 && b != 0x0D) {
            state = TextCrcOrdinary;
            continue;
        }
        running = UpdateCrc32(p + runStart, i - runStart, running);
        runStart = i + 1;
        if (b == 0x00) {
            state = TextCrcBinary;
            return 0;
        }
        // A LF right after a CR belongs to that CR; a lone LF counts as a CR.
        if (b == 0x0D || state != TextCrcAfterCr)
            running = static_cast<uint32_t>(crc32(running, &cr, 1));
        state = b == 0x0D ? TextCrcAfterCr : TextCrcOrdinary;
    }
    if (state == TextCrcBinary) return 0;
    return UpdateCrc32(p + runStart, count - runStart, running);
}
