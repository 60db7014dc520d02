/*
 * Orders two field values for a list sort. The comparisons that take pointers settle missing sides
 * first and look at the values when both are there. The string comparisons reduce an absent string
 * to a null pointer and hand present texts to CompareUtf8NoCase, which decodes both side by side
 * without building upper-case copies.
 */
#include "core/containers/FieldComparisons.h"

#include <cstring>

#include "core/text/CQMString.h"
#include "core/text/TextEncoding.h"
#include "core/text/UnicodeTables.h"
#include "core/time/COVDateTime.h"

namespace {

// Shared tail of the comparisons that put a missing side first.
template <class T>
bool ComparePresence(const T* a, const T* b, int32_t& result) {
    // False means that nothing is decided yet: result is left unset and the caller must compare
    // the values.
    if (a && b) return false;
    result = a ? 1 : (b ? -1 : 0);
    return true;
}

}  // namespace

int32_t CompareInt32(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t CompareDoubleFields(const double* a, const double* b) {
    int32_t result;
    if (ComparePresence(a, b, result)) return result;
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int32_t CompareBoolFields(bool a, bool b) {
    return a == b ? 0 : (a ? 1 : -1);
}

int32_t CompareUtf8NoCase(const char* a, const char* b) {
    if (a == b) return 0;
    int32_t result;
    if (ComparePresence(a, b, result)) return result;
    const uint32_t lengthA = uint32_t(std::strlen(a)), lengthB = uint32_t(std::strlen(b));
    uint32_t ia = 0, ib = 0;
    while (ia < lengthA || ib < lengthB) {
        // A text that has ended supplies 0, so a prefix sorts first: "ab" against "ABC" ties
        // twice, then compares 0 with "C" and gives -1.
        char16_t ca = 0, cb = 0;
        int32_t usedA = 1, usedB = 1;
        if (ia < lengthA) usedA = DecodeUtf8Char(a + ia, lengthA - ia, &ca);
        if (ib < lengthB) usedB = DecodeUtf8Char(b + ib, lengthB - ib, &cb);
        const uint16_t ua = ToUpperChar(ca), ub = ToUpperChar(cb);
        if (ua != ub) return ua < ub ? -1 : 1;
        // Advancing at least one byte keeps the loop moving when the decoder reports no bytes
        // used.
        ia += usedA > 0 ? uint32_t(usedA) : 1;
        ib += usedB > 0 ? uint32_t(usedB) : 1;
    }
    return 0;
}

int32_t CompareStringFieldsNoCaseAlt(const CQMString* a, const CQMString* b) {
    const char* ta = a && !a->IsNull() ? a->GetText() : nullptr;
    const char* tb = b && !b->IsNull() ? b->GetText() : nullptr;
    if (!ta || !tb) return ta ? 1 : (tb ? -1 : 0);
    return CompareUtf8NoCase(ta, tb);
}

int32_t CompareStringFieldsNoCase(const CQMString& a, const CQMString& b) {
    return CompareStringFieldsNoCaseAlt(&a, &b);
}

int32_t CompareDateTimeFields(const COVBaseDateTime* a, const COVBaseDateTime* b, bool exact) {
    int32_t result;
    if (ComparePresence(a, b, result)) return result;
    if (a->IsEqual(*b)) return 0;
    if (a->IsValid() != b->IsValid()) return a->IsValid() ? 1 : -1;
    // Equal moments have already returned 0, so one test is enough to tell the two directions
    // apart.
    if (exact) return a->IsGreater(*b) ? 1 : -1;
    return COVBaseDateTime::Compare(*a, *b, false);
}
