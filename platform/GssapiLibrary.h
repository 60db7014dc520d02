#pragma once
// The GSSAPI library of the krb5 mechanism, loaded at run time (dlopen), so that the client
// runs where Kerberos is not installed. Both sides of a context are resolved: the client makes
// tokens, the stand-in server and the tests accept them.

#include <gssapi/gssapi.h>

#include <string>
#include <vector>

class GssapiLibrary {
public:
    static constexpr const char* kDefaultName = "libgssapi_krb5.so.2";

    GssapiLibrary() = default;
    ~GssapiLibrary() { Unload(); }
    GssapiLibrary(const GssapiLibrary&) = delete;
    GssapiLibrary& operator=(const GssapiLibrary&) = delete;

    // Loads the library and resolves every function and name type below; false (with nothing
    // kept) when the library is missing or lacks one of them.
    bool Load(const std::string& fileName = kDefaultName);
    // Forgets the functions; the library's code stays mapped (it cannot be unloaded cleanly).
    void Unload();
    bool IsLoaded() const { return module != nullptr; }
    // Why the last Load failed.
    const std::string& GetErrorText() const { return errorText; }

    // The text of a status pair, for diagnostics of the tests and the stand-in.
    std::string StatusText(OM_uint32 major, OM_uint32 minor) const;

    decltype(&gss_import_name) import_name = nullptr;
    decltype(&gss_release_name) release_name = nullptr;
    decltype(&gss_display_name) display_name = nullptr;
    decltype(&gss_display_status) display_status = nullptr;
    decltype(&gss_release_buffer) release_buffer = nullptr;
    decltype(&gss_acquire_cred) acquire_cred = nullptr;
    decltype(&gss_release_cred) release_cred = nullptr;
    decltype(&gss_inquire_cred) inquire_cred = nullptr;
    decltype(&gss_init_sec_context) init_sec_context = nullptr;
    decltype(&gss_accept_sec_context) accept_sec_context = nullptr;
    decltype(&gss_delete_sec_context) delete_sec_context = nullptr;
    // The krb5 mechanism and its principal name type ("service/host@REALM").
    gss_OID mech_krb5 = GSS_C_NO_OID;
    gss_OID nt_krb5_principal = GSS_C_NO_OID;

private:
    struct Symbol {
        const char* name;
        void** slot;
        bool isNameType;  // a variable holding an OID pointer, not a function
    };
    std::vector<Symbol> Symbols();

    void* module = nullptr;
    std::string errorText;
};
