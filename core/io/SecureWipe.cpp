/*
 * Zeroes memory through explicit_bzero; a null pointer or zero length does nothing.
 */
#include "core/io/SecureWipe.h"

#include <string.h>  // explicit_bzero

#include "core/io/CQMBuffer.h"

void WipeBytes(void* bytes, size_t n) {
    if (bytes && n) explicit_bzero(bytes, n);
}

void WipeBlock(CQMBuffer& buffer) {
    WipeBytes(buffer.Data(), buffer.BlockSize());
}
