// The release functions of what the library hands out: every block comes from malloc, so each
// goes back with free.

#include <cstdlib>

#include "api/c/vlmx.h"

extern "C" VLMX_API void vlmx_free_string(char* text) { std::free(text); }
