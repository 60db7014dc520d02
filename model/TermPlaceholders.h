#pragma once
// The issue tracker's term placeholders ("%DFUS_L%" and eleven more) and their default terms:
// texts meant for display or for the tracker hold the placeholders, which are replaced by the
// default terms, never by a tracker's configured display names.

#include <cstdint>

class CQMString;

struct TermPlaceholder {
    uint32_t fieldId;  // the tracker's display-name field id
    const char* placeholder;
    const char* defaultTerm;
};
extern const TermPlaceholder kTermPlaceholders[12];

// Every occurrence of each placeholder, case-sensitively, becomes its default term.
void SubstituteTermPlaceholders(CQMString& text);
