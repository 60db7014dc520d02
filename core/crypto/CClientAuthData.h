#pragma once
// The single-sign-on credential of the logon request: the Kerberos token that proves the
// logged-on user to the server's service target, made through the platform's token provider
// (platform/SsoTokenProvider.h), with the text of the last failure. The token is a credential
// in its own right: it is never logged or shown, and it is wiped when the object goes.

#include <cstdint>

#include "core/io/CQMBuffer.h"
#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"
#include "platform/SsoTokenProvider.h"

class CClientAuthData {
public:
    // Tokens come from the given provider, or from SsoTokenProvider::Current() when null.
    explicit CClientAuthData(SsoTokenProvider* provider = nullptr);
    virtual ~CClientAuthData();
    CClientAuthData(const CClientAuthData&) = delete;
    CClientAuthData& operator=(const CClientAuthData&) = delete;

    // A non-empty target replaces the stored one; then the token is made for the stored
    // target. On false the error text says why.
    bool CreateToken(const CQMString* target);
    // out = the user name up to its first "@"; out unchanged when the name is empty or holds
    // no "@".
    void GetUserNameWithoutRealm(CQMString& out) const;
    // Package, target, user and error as strings, then the token as a u32 length and bytes.
    void Write(CQMReqBuffer& buffer) const;
    void Read(CQMReqBuffer& buffer);
    // The error text becomes the text of a status of the security interface.
    void SetStatusText(uint32_t status);
    // The text of a status: its own, "The operation completed successfully." for 0, or
    // "An error was returned.".
    static const char* StatusText(uint32_t status);

    const CQMString& GetPackage() const { return package; }
    const CQMString& GetTarget() const { return target; }
    const CQMString& GetErrorText() const { return error; }
    const CQMString& GetUserName() const { return user; }
    const CQMBuffer& GetToken() const { return token; }

private:
    bool BuildToken();

    SsoTokenProvider* provider;
    CQMString package = "KERBEROS";
    CQMString target = "";
    CQMString error = "";
    CQMString user = "";
    CQMBuffer token;
};
