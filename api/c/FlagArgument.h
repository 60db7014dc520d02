#pragma once
// The check of a flag argument of an exported function: 0 or 1, anything else -100 with the
// detail "<name> parameter not valid: 0 or 1 expected.".

#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"
#include "core/text/CQMString.h"

inline bool CheckFlagArgument(int value, const char* name, int& result) {
    if (value == 0 || value == 1) return true;
    CQMString detail;
    detail.SetFromUtf8Text(name);
    detail.AppendUtf8(" parameter not valid: 0 or 1 expected.");
    SetLastErrorDetail(detail);
    result = VLMX_ERR_INVALID_PARAMETER;
    return false;
}
