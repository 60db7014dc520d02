/*
 * Fills the gaps in a bundle's answer, so that each position in the request list has a
 * sub-response. Prepare sets the number to send from the list.
 */
#include "core/protocol/CQMRequestBundledRequestResponse.h"

#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/StatusCodes.h"

CQMRequestBundledRequestResponse::CQMRequestBundledRequestResponse(MessageTypeId type)
    : CQMServerRequestResponse(
          type, MessageFlags::Response | MessageFlags::Utf8 | MessageFlags::Bundled) {
    resultValue = 0;
}

CQMRequestBundledRequestResponse::~CQMRequestBundledRequestResponse() = default;

bool CQMRequestBundledRequestResponse::Prepare() {
    resultValue = uint32_t(subResponses.size());
    return true;
}

bool CQMRequestBundledRequestResponse::PairWithRequests(const CQMRequestBundledRequest& bundle) {
    const size_t wanted = bundle.subRequests.size();
    // Taken before the loop, which would otherwise hide the gap. With 3 requests and 1 answer,
    // positions 1 and 2 are filled and the result is false; with surplus answers nothing is added
    // and the result is false too.
    const bool complete = subResponses.size() == wanted;
    for (size_t k = subResponses.size(); k < wanted; ++k) {
        auto missing = std::make_unique<CQMRequestResponse>();
        // An empty entry has no header to copy, but still gets its failed answer.
        if (bundle.subRequests[k]) missing->CopyHeaderFromRequest(*bundle.subRequests[k]);
        missing->SetFlag(MessageFlags::Error, true);
        missing->cmdStat = cmdstat::kGeneral;
        missing->messageText.SetFromUtf8Text("No answer came for this request of the bundle.");
        subResponses.push_back(std::move(missing));
    }
    return complete;
}
