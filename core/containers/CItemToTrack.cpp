/*
 * Supplies the defaults for records whose subclass overrides nothing: plain writing, validation
 * that passes, an empty name.
 */
#include "core/containers/CItemToTrack.h"

#include "core/text/CQMString.h"

void CItemToTrack::WriteWithOptions(CQMReqBuffer& buffer, uint32_t, uint32_t) const {
    Write(buffer);
}

bool CItemToTrack::Validate(CQMString&, uint32_t, uint32_t, uint32_t) const {
    return true;
}

const char* CItemToTrack::GetDisplayName(CQMString& out, uint32_t) const {
    // Virtual, so overriding GetName alone changes both.
    return GetName(out);
}

const char* CItemToTrack::GetName(CQMString& out) const {
    out = "";
    return out.GetText();
}
