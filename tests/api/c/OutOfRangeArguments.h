/* The table of OutOfRangeArguments.c, for the C++ test that runs it. */
#ifndef VLMX_TESTS_OUT_OF_RANGE_ARGUMENTS_H
#define VLMX_TESTS_OUT_OF_RANGE_ARGUMENTS_H

#include <stddef.h>

#include "api/c/vlmx.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OutOfRangeCase {
    const char* name;
    /* Calls the function with the parameter set to value. */
    int (*call)(VLMXContext* context, int value);
    int low, high;      /* the values the parameter accepts */
    const char* detail; /* the last-error detail of a value outside them */
} OutOfRangeCase;

const OutOfRangeCase* OutOfRangeCases(size_t* count);

#ifdef __cplusplus
}
#endif

#endif
