#pragma once
// The comparisons that list comparators use for record fields when they sort by a column.
// Each returns -1, 0 or 1; -1 means a sorts first.

#include <cstdint>

class CQMString;
class COVBaseDateTime;

int32_t CompareInt32(int32_t a, int32_t b);
// Null sorts first; equal or unordered (NaN) values are 0.
int32_t CompareDoubleFields(const double* a, const double* b);
// False before true.
int32_t CompareBoolFields(bool a, bool b);
// Zero-terminated UTF-8 texts, each character raised to upper case first (so "_" sorts after
// the letters). Null sorts first.
int32_t CompareUtf8NoCase(const char* a, const char* b);
// A null string, or one without a text block, is absent and sorts before any present text,
// even an empty one.
int32_t CompareStringFieldsNoCase(const CQMString& a, const CQMString& b);
int32_t CompareStringFieldsNoCaseAlt(const CQMString* a, const CQMString* b);
// Null first; then invalid first; exact compares the moments, else whole days.
int32_t CompareDateTimeFields(const COVBaseDateTime* a, const COVBaseDateTime* b, bool exact);
