#pragma once
// The connect exchange that opens every connection: the request says what kind of client
// speaks and carries its public key-agreement value; the answer carries the server's value and,
// folded inside an encrypted blob, a second answer whose own blob is the session key.

#include <cstdint>

#include "core/io/CQMBuffer.h"
#include "core/protocol/CQMDropdownData.h"
#include "core/protocol/CQMRequestResponse.h"
#include "core/text/CQMString.h"

class CQMRequestConnect : public CQMRequest {
public:
    static constexpr MessageTypeId kTypeId = 1;
    // The product ids this library speaks as: its sessions, and the hop to a proxy server.
    static constexpr uint16_t kProductLibrary = 36;
    static constexpr uint16_t kProductProxyHop = 14;

    CQMRequestConnect();
    bool Reset() override;
    // The stamp written is the one of the product id, never the stored one.
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    uint16_t productId = 0;
    uint16_t stamp = 0;     // as received
    uint32_t keyValue = 0;  // filled by the send road
    CQMString clientAddress;
};

class CQMRequestConnectResp : public CQMRequestResponse {
public:
    CQMRequestConnectResp();
    // The blob holds key material: it is wiped, not just freed.
    ~CQMRequestConnectResp() override;
    // Empties the texts and the list and sets the server value to 0; the blob keeps its bytes.
    bool Reset() override;
    bool Write(CQMReqBuffer& buffer) override;
    bool Read(CQMReqBuffer& buffer) override;

    CQMString text1;
    CQMString text2;
    CQMString text3;
    CQMDropdownData list;         // not used by this library
    uint32_t serverKeyValue = 0;  // 0: the session stays unencrypted
    CQMBuffer blob;
};

// Adds the connect, disconnect, handshake and single-sign-on target messages to the factory.
bool RegisterConnectMessages();
