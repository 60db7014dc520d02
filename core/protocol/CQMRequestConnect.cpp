/*
 * Serializes both sides of the connect exchange and registers the messages used around opening and
 * closing a connection. Each Read takes the fields in the order its Write puts them. The answer's
 * blob is wiped before it is replaced or destroyed, while Reset leaves it alone.
 */
#include "core/protocol/CQMRequestConnect.h"

#include <cstring>

#include "core/crypto/KeyAgreementConstants.h"
#include "core/io/SecureWipe.h"
#include "core/protocol/CQMMessageFactory.h"
#include "core/protocol/CQMRequestDisconnect.h"
#include "core/protocol/CQMRequestGetTargetForSSO.h"
#include "core/protocol/CQMRequestHandshake.h"

namespace {

// The wipe has to come first, because after Free the bytes can no longer be reached through the
// buffer.
void WipeBuffer(CQMBuffer& b) {
    WipeBlock(b);
    b.Free();
}

// A request and its answer share one type id, and the bool tells them apart: true marks the
// answer. Disconnect has no such entry, as its answer is the generic response.
const MessageFactoryEntry kConnectMessages[] = {
    {CQMRequestConnect::kTypeId, false, "CQMRequestConnect", &ConstructMessage<CQMRequestConnect>},
    {CQMRequestConnect::kTypeId, true, "CQMRequestConnectResp",
     &ConstructMessage<CQMRequestConnectResp>},
    {CQMRequestDisconnect::kTypeId, false, "CQMRequestDisconnect",
     &ConstructMessage<CQMRequestDisconnect>},
    {CQMRequestHandshake::kTypeId, false, "CQMRequestHandshake",
     &ConstructMessage<CQMRequestHandshake>},
    {CQMRequestHandshake::kTypeId, true, "CQMRequestHandshakeResp",
     &ConstructMessage<CQMRequestHandshakeResp>},
    {CQMRequestGetTargetForSSO::kTypeId, false, "CQMRequestGetTargetForSSO",
     &ConstructMessage<CQMRequestGetTargetForSSO>},
    {CQMRequestGetTargetForSSO::kTypeId, true, "CQMRequestGetTargetForSSOResp",
     &ConstructMessage<CQMRequestGetTargetForSSOResp>},
};

}  // namespace

CQMRequestConnect::CQMRequestConnect() : CQMRequest(kTypeId) {
    Reset();
}

bool CQMRequestConnect::Reset() {
    productId = 0;
    stamp = 0;
    keyValue = 0;
    clientAddress.Clear();
    return true;
}

bool CQMRequestConnect::Write(CQMReqBuffer& buffer) {
    // Derived from productId at each write, so a stamp stored by Read is not sent on.
    buffer.WriteReqU16(ConnectStampForProduct(productId));
    buffer.WriteReqU16(productId);
    buffer.WriteReqU32(keyValue);
    buffer.WriteReqString(clientAddress);
    return true;
}

bool CQMRequestConnect::Read(CQMReqBuffer& buffer) {
    ReadReqU16(buffer, stamp);
    ReadReqU16(buffer, productId);
    ReadReqU32(buffer, keyValue);
    ReadReqString(buffer, clientAddress);
    return true;
}

CQMRequestConnectResp::CQMRequestConnectResp() : CQMRequestResponse(CQMRequestConnect::kTypeId) {
    Reset();
}

CQMRequestConnectResp::~CQMRequestConnectResp() {
    WipeBuffer(blob);
}

bool CQMRequestConnectResp::Reset() {
    text1.Clear();
    text2.Clear();
    text3.Clear();
    list.Clear();
    // With 0 the session stays unencrypted, so an answer that was reset offers no key agreement
    // until a value is read or set.
    serverKeyValue = 0;
    return true;
}

bool CQMRequestConnectResp::Write(CQMReqBuffer& buffer) {
    CQMRequestResponse::Write(buffer);
    buffer.WriteReqString(text1);
    buffer.WriteReqString(text2);
    buffer.WriteReqString(text3);
    list.Write(buffer);
    buffer.WriteReqU32(serverKeyValue);
    buffer.WriteReqBufferAsBlob(blob);
    return true;
}

bool CQMRequestConnectResp::Read(CQMReqBuffer& buffer) {
    CQMRequestResponse::Read(buffer);
    ReadReqString(buffer, text1);
    ReadReqString(buffer, text2);
    ReadReqString(buffer, text3);
    list.Clear();
    list.Read(buffer);
    ReadReqU32(buffer, serverKeyValue);
    uint32_t n = 0;
    ReadReqU32(buffer, n);
    // Wiped before the count is checked, so a blob from an earlier read never remains. With a
    // count of 32 and 20 bytes left, the blob ends up empty and the cursor stays just after the
    // count.
    WipeBuffer(blob);
    if (n != 0 && n <= buffer.GetRemaining()) {
        // Reached only when the body holds all n bytes, so a received count alone cannot cause a
        // large allocation.
        blob.SetSize(n);
        ReadReqBytes(buffer, blob.Data(), n);
    }
    return true;
}

bool RegisterConnectMessages() {
    return CQMMessageFactory::Register(kConnectMessages);
}
