/*
 * Keeps the sub-requests of a bundle and serializes only their count, a value and a byte list.
 * Adding and preparing bring count in line with the list, while Read sets it from the received
 * body without creating sub-requests.
 */
#include "core/protocol/CQMRequestBundledRequest.h"

CQMRequestBundledRequest::CQMRequestBundledRequest(MessageTypeId type)
    : CQMRequest(type, MessageFlags::Utf8 | MessageFlags::Bundled) {}

CQMRequestBundledRequest::~CQMRequestBundledRequest() = default;

void CQMRequestBundledRequest::AddSubRequest(std::unique_ptr<CQMRequest> request) {
    subRequests.push_back(std::move(request));
    count = uint32_t(subRequests.size());
}

bool CQMRequestBundledRequest::Prepare() {
    count = uint32_t(subRequests.size());
    return true;
}

// Both limits are needed because a received count can exceed the list. The pointers are borrowed
// and last only while the bundle keeps the entries.
std::vector<CQMRequest*> CQMRequestBundledRequest::SentSubRequests() const {
    std::vector<CQMRequest*> sent;
    for (size_t k = 0; k < count && k < subRequests.size(); ++k) {
        if (subRequests[k]) sent.push_back(subRequests[k].get());
    }
    return sent;
}

bool CQMRequestBundledRequest::Write(CQMReqBuffer& buffer) {
    buffer.WriteReqU32(count);
    buffer.WriteReqU32(bundleValue);
    // Three list bytes give a body of 15 bytes: three u32 values and the bytes themselves.
    buffer.WriteReqU32(uint32_t(byteList.size()));
    if (!byteList.empty()) buffer.WriteReqBytes(byteList.data(), uint32_t(byteList.size()));
    return true;
}

bool CQMRequestBundledRequest::Read(CQMReqBuffer& buffer) {
    ReadReqU32(buffer, count);
    ReadReqU32(buffer, bundleValue);
    uint32_t n = 0;
    ReadReqU32(buffer, n);
    // The count comes from the peer: what the body does not hold is not there.
    const uint32_t present = n < buffer.GetRemaining() ? n : buffer.GetRemaining();
    for (uint32_t k = 0; k < present; ++k) {
        uint8_t b = 0;
        ReadReqU8(buffer, b);
        byteList.push_back(b);
    }
    return true;
}
