#include "core/protocol/CQMRequestGetSessionSecurityList.h"

#include "core/containers/ListWireForms.h"
#include "core/protocol/FactoryEntries.h"
#include "core/protocol/OptionalObject.h"

namespace {

void WriteArray(CQMReqBuffer& buffer, const std::unique_ptr<CAdvDynamicArray>& array) {
    WriteOptionalObject(buffer, array,
                        [](CQMReqBuffer& b, const CAdvDynamicArray& a) { WriteReqArray(b, a); });
}

void ReadArray(CQMReqBuffer& buffer, std::unique_ptr<CAdvDynamicArray>& array) {
    ReadOptionalObject(
        buffer, array, [] { return std::make_unique<CAdvDynamicArray>(sizeof(uint32_t)); },
        [](CQMReqBuffer& b, CAdvDynamicArray& a) { ReadReqArray(b, a); });
}

const MessageFactoryEntry kSessionSecurityMessages[] = {
    RequestEntry<CQMRequestGetSessionSecurityList>("CQMRequestGetSessionSecurityList"),
    AnswerEntry<CQMRequestGetSessionSecurityList, CQMRequestGetSessionSecurityListResp>(
        "CQMRequestGetSessionSecurityListResp"),
};

}  // namespace

bool CQMRequestGetSessionSecurityListResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    WriteArray(buffer, arrayA);
    WriteArray(buffer, arrayB);
    WriteOptionalObject(buffer, fieldSecurity,
                        [](CQMReqBuffer& b, const CFieldSecurityList& l) { l.Write(b); });
    WriteArray(buffer, arrayC);
    return true;
}

bool CQMRequestGetSessionSecurityListResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadArray(buffer, arrayA);
    ReadArray(buffer, arrayB);
    ReadOptionalObject(buffer, fieldSecurity,
                       [](CQMReqBuffer& b, CFieldSecurityList& l) { l.Read(b); });
    ReadArray(buffer, arrayC);
    return true;
}

bool RegisterSessionSecurityMessages() {
    return CQMMessageFactory::Register(kSessionSecurityMessages);
}
