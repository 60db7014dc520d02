/* The tables of OutOfRangeArguments.c, for the C++ test that runs them. */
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

/* A flag parameter: any value but 0 is true. */
typedef struct FlagCase {
    const char* name;
    int (*call)(VLMXContext* context, int value);
} FlagCase;

const FlagCase* FlagCases(size_t* count);

#ifdef __cplusplus
}
#endif

#endif
