#pragma once
// Splits a text at dots (the registry code's indexed value names); runs of dots give no empty
// tokens.

#include <cstdint>

#include "core/io/CQMBuffer.h"
#include "core/text/CQMString.h"

class CStringTokenizer {
public:
    // Copies the source's bytes (GetSize of them; a null source or one without data gives an
    // empty copy) and terminates the copy.
    explicit CStringTokenizer(const CQMBuffer* source);
    CStringTokenizer(const CStringTokenizer&) = delete;
    CStringTokenizer& operator=(const CStringTokenizer&) = delete;

    // The next token, inside the copy and valid while the tokenizer lives; null when none is
    // left.
    const char* NextToken();

private:
    char* state = nullptr;
    CQMBuffer copy;
    CQMString delimiters;
    uint8_t started = 0;
};
