#pragma once
// Many requests in one exchange: the bundle goes first, its sub-requests follow as messages of
// their own on the same connection, and the answer (CQMRequestBundledRequestResponse) is
// followed by one sub-response per sub-request. The sub-requests are not in the bundle's body.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/protocol/CQMRequest.h"

class CQMRequestBundledRequest : public CQMRequest {
public:
    explicit CQMRequestBundledRequest(MessageTypeId typeId = 0);
    ~CQMRequestBundledRequest() override;

    // Takes the request over at the end of the list; count follows the list.
    void AddSubRequest(std::unique_ptr<CQMRequest> request);
    bool Prepare() override;
    // u32 count, u32 bundle value, u32 n, the n bytes of the byte list.
    bool Write(CQMReqBuffer& buffer) override;
    // Appends the bytes to the byte list (never more than the body holds).
    bool Read(CQMReqBuffer& buffer) override;
    // What the send road sends behind the frame, in order: the present entries among the
    // first count. The answer brings one sub-response for each of them.
    std::vector<CQMRequest*> SentSubRequests() const;

    uint32_t count = 0;
    uint32_t bundleValue = 1;
    // In sending order; an empty entry is skipped.
    std::vector<std::unique_ptr<CQMRequest>> subRequests;
    // Bytes the bundle's builder puts in its body; empty unless a command sets them.
    std::vector<uint8_t> byteList;
};
