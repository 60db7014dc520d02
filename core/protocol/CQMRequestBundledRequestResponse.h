#pragma once
// The answer to a bundle: the response body and the u32 number of sub-responses, which the
// receive road reads from the connection into the list, in arrival order.

#include <memory>
#include <vector>

#include "core/protocol/CQMServerRequestResponse.h"

class CQMRequestBundledRequest;

class CQMRequestBundledRequestResponse : public CQMServerRequestResponse {
public:
    explicit CQMRequestBundledRequestResponse(MessageTypeId typeId = 0);
    ~CQMRequestBundledRequestResponse() override;

    bool Reset() override { return true; }
    // The result value becomes the list's count.
    bool Prepare() override;

    // Pairs the sub-responses with the bundle's sub-requests in order. Each sub-request left
    // without one gets a failed answer of its own (error flag, cmdStat 16, a text), so that it
    // reports an error; false when any was missing or the counts differ.
    bool PairWithRequests(const CQMRequestBundledRequest& bundle);

    std::vector<std::unique_ptr<CQMRequest>> subResponses;
};
