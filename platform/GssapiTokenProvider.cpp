#include "platform/GssapiTokenProvider.h"

#include <krb5/krb5.h>

#include <cerrno>
#include <cstdint>

namespace {

constexpr uint32_t kSsoBufferTooSmall = 0x80090321;

struct MinorEntry {
    int64_t minor;
    uint32_t status;
};

// Mechanism (krb5) codes that tell more than the GSSAPI routine error does.
const MinorEntry kMinorTable[] = {
    {KRB5KDC_ERR_S_PRINCIPAL_UNKNOWN, kSsoTargetUnknown},
    {KRB5_KDC_UNREACH, kSsoNoAuthority},
    {KRB5_REALM_CANT_RESOLVE, kSsoNoAuthority},
    {KRB5_REALM_UNKNOWN, kSsoNoAuthority},
    {KRB5KRB_AP_ERR_SKEW, kSsoTimeSkew},
    {KRB5_FCC_NOFILE, kSsoNoCredentials},
    {KRB5_CC_NOTFOUND, kSsoNoCredentials},
    {KRB5_CC_NOSUPP, kSsoNoCredentials},
    {KRB5KRB_AP_ERR_TKT_EXPIRED, kSsoNoCredentials},
    {KRB5KDC_ERR_C_PRINCIPAL_UNKNOWN, kSsoLogonDenied},
    {KRB5KDC_ERR_PREAUTH_FAILED, kSsoLogonDenied},
    {KRB5KDC_ERR_CLIENT_REVOKED, kSsoLogonDenied},
    {KRB5KRB_AP_ERR_BAD_INTEGRITY, kSsoLogonDenied},
    {ENOMEM, kSsoInsufficientMemory},
};

struct MajorEntry {
    OM_uint32 routineError;
    uint32_t status;
};

const MajorEntry kMajorTable[] = {
    {GSS_S_BAD_MECH, kSsoPackageNotFound},          {GSS_S_BAD_NAME, kSsoTargetUnknown},
    {GSS_S_BAD_NAMETYPE, kSsoTargetUnknown},        {GSS_S_NO_CRED, kSsoNoCredentials},
    {GSS_S_CREDENTIALS_EXPIRED, kSsoNoCredentials}, {GSS_S_DEFECTIVE_CREDENTIAL, kSsoNoCredentials},
};

bool IsKerberosPackage(const std::string& package) {
    static const char kName[] = "kerberos";
    if (package.size() != sizeof kName - 1) return false;
    for (size_t i = 0; i < package.size(); ++i) {
        char c = package[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kName[i]) return false;
    }
    return true;
}

}  // namespace

uint32_t GssapiTokenProvider::MapStatus(OM_uint32 major, OM_uint32 minor) {
    for (const MinorEntry& e : kMinorTable) {
        if (static_cast<int32_t>(minor) == e.minor) return e.status;
    }
    for (const MajorEntry& e : kMajorTable) {
        if (GSS_ROUTINE_ERROR(major) == e.routineError) return e.status;
    }
    return kSsoFailure;
}

bool GssapiTokenProvider::Load() {
    return library.Load(libraryName);
}

void GssapiTokenProvider::DropContext() {
    if (context != GSS_C_NO_CONTEXT && library.delete_sec_context) {
        OM_uint32 minor = 0;
        library.delete_sec_context(&minor, &context, GSS_C_NO_BUFFER);
    }
    context = GSS_C_NO_CONTEXT;
}

void GssapiTokenProvider::Unload() {
    DropContext();
    if (credential != GSS_C_NO_CREDENTIAL && library.release_cred) {
        OM_uint32 minor = 0;
        library.release_cred(&minor, &credential);
    }
    credential = GSS_C_NO_CREDENTIAL;
    library.Unload();
}

uint32_t GssapiTokenProvider::AcquireCredentials(const std::string& package) {
    if (!library.IsLoaded()) return kSsoFailure;
    if (!IsKerberosPackage(package)) return kSsoPackageNotFound;
    if (credential != GSS_C_NO_CREDENTIAL) {
        OM_uint32 minor = 0;
        library.release_cred(&minor, &credential);
    }
    gss_OID_desc mechanism = *library.mech_krb5;
    gss_OID_set_desc mechanisms = {1, &mechanism};
    OM_uint32 minor = 0;
    OM_uint32 major = library.acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, &mechanisms,
                                           GSS_C_INITIATE, &credential, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        credential = GSS_C_NO_CREDENTIAL;
        return MapStatus(major, minor);
    }
    return kSsoOk;
}

uint32_t GssapiTokenProvider::InitializeContext(const std::string& target,
                                                std::vector<uint8_t>& token) {
    if (!library.IsLoaded()) return kSsoFailure;
    DropContext();
    gss_buffer_desc nameText = {target.size(), const_cast<char*>(target.data())};
    gss_name_t name = GSS_C_NO_NAME;
    OM_uint32 minor = 0;
    OM_uint32 major = library.import_name(&minor, &nameText, library.nt_krb5_principal, &name);
    if (GSS_ERROR(major)) return MapStatus(major, minor);

    gss_buffer_desc output = GSS_C_EMPTY_BUFFER;
    major = library.init_sec_context(&minor, credential, &context, name, library.mech_krb5,
                                     GSS_C_CONF_FLAG, 0, GSS_C_NO_CHANNEL_BINDINGS, GSS_C_NO_BUFFER,
                                     nullptr, &output, nullptr, nullptr);
    OM_uint32 ignored = 0;
    library.release_name(&ignored, &name);
    uint32_t status = GSS_ERROR(major)                  ? MapStatus(major, minor)
                      : output.length > kTokenRoom      ? kSsoBufferTooSmall
                      : (major & GSS_S_CONTINUE_NEEDED) ? kSsoContinueNeeded
                                                        : kSsoOk;
    if (!SsoFailed(status)) {
        const auto* bytes = static_cast<const uint8_t*>(output.value);
        token.assign(bytes, bytes + output.length);
    }
    if (output.value) library.release_buffer(&ignored, &output);
    return status;
}

uint32_t GssapiTokenProvider::CompleteToken(std::vector<uint8_t>&) {
    // GSSAPI tokens are complete as they come.
    return kSsoOk;
}

bool GssapiTokenProvider::QueryUserName(std::string& user) {
    if (!library.IsLoaded() || credential == GSS_C_NO_CREDENTIAL) return false;
    gss_name_t name = GSS_C_NO_NAME;
    OM_uint32 minor = 0, ignored = 0;
    if (GSS_ERROR(library.inquire_cred(&minor, credential, &name, nullptr, nullptr, nullptr))) {
        return false;
    }
    gss_buffer_desc text = GSS_C_EMPTY_BUFFER;
    bool ok = !GSS_ERROR(library.display_name(&minor, name, &text, nullptr));
    if (ok) user.assign(static_cast<const char*>(text.value), text.length);
    if (text.value) library.release_buffer(&ignored, &text);
    library.release_name(&ignored, &name);
    return ok;
}
