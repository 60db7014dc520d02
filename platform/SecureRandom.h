#pragma once
// Random bytes from the kernel (getrandom), for key-agreement values and session keys.

#include <cstddef>

namespace platform {

// Fills n bytes; false only when the kernel gives none.
bool FillRandomBytes(void* bytes, size_t n);

}  // namespace platform
