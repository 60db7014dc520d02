#pragma once
// Bundles: commands that work on many files gather their per-file requests into one bundle
// (0x641), send it in one exchange and read the sub-answers back beside the sub-requests, in
// order. The mechanics (sub-requests behind the frame, sub-answers collected by the receive
// road) belong to the core's bundle classes; these add the catalogue's ids and values. The add
// and check-in commands close a series of bundles with DoneWithMultipleTransactions (0x662).

#include <cstdint>

#include "core/protocol/CQMRequestBundledRequest.h"
#include "core/protocol/CQMRequestBundledRequestResponse.h"
#include "core/protocol/StatusCodes.h"

class CSCMRequestBundledRequests : public CQMRequestBundledRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x641;
    // Room kept for the sub-requests of a new bundle; it changes nothing on the wire.
    static constexpr size_t kReservedRequests = 50;
    // The status code the check-out command names for its bundles ("You already have the file
    // checked out").
    static constexpr uint8_t kAlreadyCheckedOutStatus = cmdstat::kAlreadyCheckedOut;

    CSCMRequestBundledRequests();
    // File bytes 0 and the room reserved again.
    bool Reset() override;
    // u32 count, u32 bundle value, u32 n, n status bytes (the core's body, written with a
    // larger growth step).
    bool Write(CQMReqBuffer& buffer) override;

    // Running total of the sub-requests' file sizes, kept by the check-in command; not sent.
    uint32_t fileBytes = 0;
};

class CSCMRequestBundledRequestsResp : public CQMRequestBundledRequestResponse {
public:
    CSCMRequestBundledRequestsResp();
    bool Reset() override;
    // The response base, then u32 sub-answer count.
    bool Write(CQMReqBuffer& buffer) override;
};

class CSCMRequestDoneWithMultipleTransactions : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 0x662;
    CSCMRequestDoneWithMultipleTransactions() : CQMRequest(kTypeId) {}
};

bool RegisterBundleMessages();
