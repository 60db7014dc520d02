/*
 * Gives the shared bodies of requests that carry a record id, alone or followed by a text.
 */
#include "messages/RecordIdRequests.h"

#include "core/protocol/CQMReqBuffer.h"

// The empty id is 0xFFFFFFFF, not 0, so a request holding id 0 counts as filled.
bool RecordIdRequest::Reset() {
    recordId = kNoRecordId;
    return true;
}

bool RecordIdRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(recordId);
    return true;
}

bool RecordIdRequest::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, recordId);
    return true;
}

bool RecordIdTextRequest::Reset() {
    recordId = kNoRecordId;
    text.Clear();
    return true;
}

bool RecordIdTextRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(recordId);
    buffer.WriteReqString(text);
    return true;
}

bool RecordIdTextRequest::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, recordId);
    ReadReqString(buffer, text);
    return true;
}
