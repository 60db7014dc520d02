/*
 * Fills a buffer from getrandom, asking again after a short answer or an interrupted call; on
 * false, part of it may be filled.
 */
#include "platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

namespace platform {

bool FillRandomBytes(void* bytes, size_t n) {
    auto* out = static_cast<uint8_t*>(bytes);
    while (n > 0) {
        const ssize_t got = getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace platform
