#pragma once
// What the connection's proxy hop needs of the catalogue's get-file classes. A get-file answer
// may name a proxy server that holds the file; the receive road then fetches the body from
// that proxy with the client-to-proxy get-file request. The classes live in messages/ (the core
// may not include them): they implement these interfaces, and the hop builds the request and
// reads the answer through the message factory by type id.

#include <cstdint>

#include "core/protocol/MessageHeader.h"

class CQMString;

inline constexpr MessageTypeId kGetFileTypeId = 0x616;
inline constexpr MessageTypeId kClientToProxyGetFileTypeId = 0x6BB;

// The get-file request: its transfer option, which the connection forwards to the proxy, and
// whether it lets the answer send the client to a proxy at all.
class ProxyOriginSource {
public:
    virtual ~ProxyOriginSource() = default;
    virtual uint32_t GetProxyOrigin() const = 0;
    virtual bool WantsProxy() const = 0;
};

// The get-file answer: a non-empty file reference sends the client to the proxy.
class ProxyRedirect {
public:
    virtual ~ProxyRedirect() = default;
    virtual const CQMString& GetProxyAddress() const = 0;
    virtual uint16_t GetProxyPort() const = 0;
    virtual const CQMString& GetProxyFileReference() const = 0;
};

// The client-to-proxy get-file request.
class ProxyFileRequest {
public:
    virtual ~ProxyFileRequest() = default;
    virtual void SetProxyFileRequest(const CQMString& fileReference, uint16_t origin) = 0;
};
