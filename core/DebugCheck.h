#pragma once
// Checks of the rules a caller must keep where breaking one would not fail at once but corrupt
// state or race later, somewhere else: which thread may act, which state an engine's slots are
// in. In a debug build (NDEBUG not defined, as in the dev preset every test runs in) a broken
// rule stops the process on the spot, naming the file, the line and the condition; a build with
// NDEBUG compiles every check away without evaluating its condition.
//
// A check is no error road: what a caller of the library can get wrong is reported as a result
// with a text, never checked here.

#include <cstdio>
#include <cstdlib>

namespace debug_check {

[[noreturn]] inline void Failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: debug check failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace debug_check

#ifdef NDEBUG
// Not evaluated; the operand still counts as used, so a value kept only for a check warns not.
#define VLMX_DEBUG_CHECK(condition) ((void)sizeof(!(condition)))
#else
#define VLMX_DEBUG_CHECK(condition) \
    ((condition) ? (void)0 : ::debug_check::Failed(#condition, __FILE__, __LINE__))
#endif
