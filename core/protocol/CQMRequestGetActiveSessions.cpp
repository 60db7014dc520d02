#include "core/protocol/CQMRequestGetActiveSessions.h"

#include "core/containers/ListWireForms.h"

namespace {

void ReadList(std::unique_ptr<CQMDropdownData>& list, CQMReqBuffer& buffer) {
    CQMDropdownData* read = nullptr;
    ReadOptionalDropdownData(&read, buffer);
    list.reset(read);
}

}  // namespace

bool CQMSessionListsResponse::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    CQMDropdownData::WriteList(buffer, list1.get());
    CQMDropdownData::WriteList(buffer, list2.get());
    return true;
}

bool CQMSessionListsResponse::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadList(list1, buffer);
    ReadList(list2, buffer);
    return true;
}

bool CQMRequestTimeoutSessions::Write(CQMReqBuffer& buffer) {
    WriteReqArray(buffer, arrayA);
    WriteReqArray(buffer, arrayB);
    return true;
}

bool CQMRequestTimeoutSessions::Read(CQMReqBuffer& buffer) {
    ReadReqArray(buffer, arrayA);
    ReadReqArray(buffer, arrayB);
    return true;
}
