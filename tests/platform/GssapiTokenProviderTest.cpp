/*
 * Exercises the Kerberos token provider, which loads its GSS-API library at run time. The tests
 * cover a library that cannot be loaded, the mapping of major and minor codes to one status, and a
 * real library that finds no ticket. The order of use is load, acquire credentials, initialize a
 * context, unload.
 */
#include <gtest/gtest.h>
#include <krb5/krb5.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/GssapiTokenProvider.h"

namespace {

TEST(GssapiTokenProvider, MissingLibraryIsNotLoaded) {
    GssapiTokenProvider provider("libvlmx-no-such-gssapi.so.2");
    EXPECT_FALSE(provider.Load());
    std::vector<uint8_t> token;
    // After a failed load both calls must still return a failure status.
    EXPECT_TRUE(SsoFailed(provider.AcquireCredentials("KERBEROS")));
    EXPECT_TRUE(SsoFailed(provider.InitializeContext("vlmx/localhost", token)));
    provider.Unload();
}

TEST(GssapiTokenProvider, FailuresMapOntoStatusCodes) {
    struct Case {
        // Kerberos error codes are negative, so they are held in 64 bits and cast at the call:
        // -1765328377 becomes 2529638919, the unsigned form a minor status has.
        OM_uint32 major;
        int64_t minor;
        uint32_t status;
    } cases[] = {
        {GSS_S_FAILURE, KRB5KDC_ERR_S_PRINCIPAL_UNKNOWN, kSsoTargetUnknown},
        {GSS_S_FAILURE, KRB5_KDC_UNREACH, kSsoNoAuthority},
        {GSS_S_FAILURE, KRB5KRB_AP_ERR_SKEW, kSsoTimeSkew},
        {GSS_S_NO_CRED, KRB5_FCC_NOFILE, kSsoNoCredentials},
        {GSS_S_FAILURE, KRB5KDC_ERR_PREAUTH_FAILED, kSsoLogonDenied},
        // The routine error decides when the mechanism code says nothing more.
        {GSS_S_NO_CRED, 0, kSsoNoCredentials},
        {GSS_S_BAD_NAME | GSS_S_CALL_BAD_STRUCTURE, 0, kSsoTargetUnknown},
        {GSS_S_BAD_MECH, 0, kSsoPackageNotFound},
        {GSS_S_FAILURE, 0, kSsoFailure},
        {GSS_S_DEFECTIVE_TOKEN, 12345, kSsoFailure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GssapiTokenProvider::MapStatus(c.major, static_cast<OM_uint32>(c.minor)),
                  c.status)
            << std::hex << c.major << " " << c.minor;
    }
}

// The real library with a realm that has no KDC and a credential cache that does not exist.
TEST(GssapiTokenProvider, WithoutATicketThereAreNoCredentials) {
    GssapiTokenProvider provider;
    if (!provider.Load()) GTEST_SKIP() << "libgssapi_krb5.so.2 is not installed";
    char pattern[] = "/tmp/vlmx-gss-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(folder + "/krb5.conf")
        << "[libdefaults]\n default_realm = VLMX.TEST\n dns_lookup_kdc = false\n";
    setenv("KRB5_CONFIG", (folder + "/krb5.conf").c_str(), 1);
    setenv("KRB5CCNAME", ("FILE:" + folder + "/absent").c_str(), 1);

    EXPECT_EQ(provider.AcquireCredentials("NTLM"), kSsoPackageNotFound);
    uint32_t status = provider.AcquireCredentials("Kerberos");
    std::vector<uint8_t> token;
    // The absent cache may show up at either step, so the context is tried only if acquiring
    // succeeded, and the final status is the same both ways.
    if (status == kSsoOk) status = provider.InitializeContext("vlmx/localhost", token);
    EXPECT_EQ(status, kSsoNoCredentials);
    EXPECT_TRUE(token.empty());
    std::string user;
    EXPECT_FALSE(provider.QueryUserName(user));
    provider.Unload();

    unsetenv("KRB5_CONFIG");
    unsetenv("KRB5CCNAME");
    std::filesystem::remove_all(folder);
}

}  // namespace
