#pragma once
// The token provider over GSSAPI with the krb5 mechanism. The service target is imported as a
// krb5 principal name ("service/host" or "service/host@REALM"); the user is whoever holds
// the default credential cache's ticket. GSSAPI failures are mapped onto the security
// interface's status codes (SsoTokenProvider.h), the closest one or kSsoFailure.

#include <gssapi/gssapi.h>

#include "platform/GssapiLibrary.h"
#include "platform/SsoTokenProvider.h"

class GssapiTokenProvider : public SsoTokenProvider {
public:
    // The largest token a context may give (the size of the caller's token buffer).
    static constexpr size_t kTokenRoom = 65535;

    explicit GssapiTokenProvider(std::string name = GssapiLibrary::kDefaultName)
        : libraryName(std::move(name)) {}
    ~GssapiTokenProvider() override { Unload(); }

    bool Load() override;
    void Unload() override;
    uint32_t AcquireCredentials(const std::string& package) override;
    uint32_t InitializeContext(const std::string& target, std::vector<uint8_t>& token) override;
    uint32_t CompleteToken(std::vector<uint8_t>& token) override;
    bool QueryUserName(std::string& user) override;

    // The status code for a GSSAPI failure (exposed for tests of the table).
    static uint32_t MapStatus(OM_uint32 major, OM_uint32 minor);

private:
    void DropContext();

    std::string libraryName;
    GssapiLibrary library;
    gss_cred_id_t credential = GSS_C_NO_CREDENTIAL;
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
};
