#include "messages/BundleMessages.h"

#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestResponse.h"

namespace {

// Bundle bodies are written with a larger growth step than the buffer's default.
constexpr uint32_t kBundleBufferStep = 4096;

const MessageFactoryEntry kBundleMessages[] = {
    {CSCMRequestBundledRequests::kTypeId, false, "CSCMRequestBundledRequests",
     &ConstructMessage<CSCMRequestBundledRequests>},
    {CSCMRequestBundledRequests::kTypeId, true, "CSCMRequestBundledRequestsResp",
     &ConstructMessage<CSCMRequestBundledRequestsResp>},
    {CSCMRequestDoneWithMultipleTransactions::kTypeId, false,
     "CSCMRequestDoneWithMultipleTransactions",
     &ConstructMessage<CSCMRequestDoneWithMultipleTransactions>},
};

}  // namespace

CSCMRequestBundledRequests::CSCMRequestBundledRequests() : CQMRequestBundledRequest(kTypeId) {
    CSCMRequestBundledRequests::Reset();
}

bool CSCMRequestBundledRequests::Reset() {
    fileBytes = 0;
    subRequests.reserve(kReservedRequests);
    return true;
}

bool CSCMRequestBundledRequests::Write(CQMReqBuffer& buffer) {
    buffer.SetStep(kBundleBufferStep);
    return CQMRequestBundledRequest::Write(buffer);
}

CSCMRequestBundledRequestsResp::CSCMRequestBundledRequestsResp()
    : CQMRequestBundledRequestResponse(CSCMRequestBundledRequests::kTypeId) {
    CSCMRequestBundledRequestsResp::Reset();
}

bool CSCMRequestBundledRequestsResp::Reset() {
    subResponses.reserve(CSCMRequestBundledRequests::kReservedRequests);
    return true;
}

bool CSCMRequestBundledRequestsResp::Write(CQMReqBuffer& buffer) {
    buffer.SetStep(kBundleBufferStep);
    return CQMRequestBundledRequestResponse::Write(buffer);
}

bool RegisterBundleMessages() {
    return CQMMessageFactory::Register(kBundleMessages);
}
