#pragma once
// Single sign-on: what the client needs of the platform's security library to prove the
// logged-on user's identity to the server with a Kerberos token. The real provider is
// GssapiTokenProvider; tests use FakeSsoTokenProvider.
//
// Results are the client's security status codes: 0 or one of kSso* below (a provider maps
// its own failures onto them, so that the caller has one table of texts).

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t kSsoOk = 0;
inline constexpr uint32_t kSsoContinueNeeded = 0x00090312;
inline constexpr uint32_t kSsoCompleteNeeded = 0x00090313;
inline constexpr uint32_t kSsoCompleteAndContinue = 0x00090314;
inline constexpr uint32_t kSsoInsufficientMemory = 0x80090300;
inline constexpr uint32_t kSsoTargetUnknown = 0x80090303;
inline constexpr uint32_t kSsoPackageNotFound = 0x80090305;
inline constexpr uint32_t kSsoLogonDenied = 0x8009030C;
inline constexpr uint32_t kSsoNoCredentials = 0x8009030E;
inline constexpr uint32_t kSsoNoAuthority = 0x80090311;
inline constexpr uint32_t kSsoWrongPrincipal = 0x80090322;
inline constexpr uint32_t kSsoTimeSkew = 0x80090324;
// Any failure without a status of its own.
inline constexpr uint32_t kSsoFailure = 0x80004005;

// A failure status has the top bit set; success statuses (0 and the 0x0009xxxx ones) do not.
constexpr bool SsoFailed(uint32_t status) {
    return (status & 0x80000000u) != 0;
}

class SsoTokenProvider {
public:
    virtual ~SsoTokenProvider() = default;

    // Loads the security library; false when it is missing or lacks something it needs.
    virtual bool Load() = 0;
    // Releases the credential, the context and the library.
    virtual void Unload() = 0;
    // Outbound credentials of the logged-on user for the security package ("KERBEROS").
    virtual uint32_t AcquireCredentials(const std::string& package) = 0;
    // The first token of a context with the service target (a service principal name),
    // requesting confidentiality.
    virtual uint32_t InitializeContext(const std::string& target, std::vector<uint8_t>& token) = 0;
    // Finishes the token when InitializeContext answered kSsoCompleteNeeded or
    // kSsoCompleteAndContinue.
    virtual uint32_t CompleteToken(std::vector<uint8_t>& token) = 0;
    // The credential's user name (account, "@", realm); false when it cannot be told.
    virtual bool QueryUserName(std::string& user) = 0;

    // The provider the login uses: the one set by SetCurrent, else the GSSAPI provider.
    static SsoTokenProvider& Current();
    // Replaces it (null: back to GSSAPI); returns the one it replaced.
    static SsoTokenProvider* SetCurrent(SsoTokenProvider* provider);
};
