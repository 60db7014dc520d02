#include "platform/GssapiLibrary.h"

#include <dlfcn.h>

#include <vector>

std::vector<GssapiLibrary::Symbol> GssapiLibrary::Symbols() {
    auto slot = [](auto& pointer) { return reinterpret_cast<void**>(&pointer); };
    return {
        {"gss_import_name", slot(import_name), false},
        {"gss_release_name", slot(release_name), false},
        {"gss_display_name", slot(display_name), false},
        {"gss_display_status", slot(display_status), false},
        {"gss_release_buffer", slot(release_buffer), false},
        {"gss_acquire_cred", slot(acquire_cred), false},
        {"gss_release_cred", slot(release_cred), false},
        {"gss_inquire_cred", slot(inquire_cred), false},
        {"gss_init_sec_context", slot(init_sec_context), false},
        {"gss_accept_sec_context", slot(accept_sec_context), false},
        {"gss_delete_sec_context", slot(delete_sec_context), false},
        {"gss_mech_krb5", slot(mech_krb5), true},
        {"GSS_KRB5_NT_PRINCIPAL_NAME", slot(nt_krb5_principal), true},
    };
}

bool GssapiLibrary::Load(const std::string& fileName) {
    if (module) return true;
    // Unloading only forgets the functions: the Kerberos libraries keep per-process and
    // per-thread state that they do not release when their code is unmapped.
    module = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        const char* why = dlerror();
        errorText = why ? why : "cannot load " + fileName;
        return false;
    }
    for (const Symbol& symbol : Symbols()) {
        void* found = dlsym(module, symbol.name);
        if (found && symbol.isNameType) found = *static_cast<void**>(found);
        if (!found) {
            errorText = fileName + " lacks " + symbol.name;
            Unload();
            return false;
        }
        *symbol.slot = found;
    }
    return true;
}

void GssapiLibrary::Unload() {
    if (module) dlclose(module);
    module = nullptr;
    for (const Symbol& symbol : Symbols()) *symbol.slot = nullptr;
}

std::string GssapiLibrary::StatusText(OM_uint32 major, OM_uint32 minor) const {
    if (!display_status) return "GSSAPI not loaded";
    std::string text;
    struct Part {
        OM_uint32 code;
        int type;
    } parts[] = {{major, GSS_C_GSS_CODE}, {minor, GSS_C_MECH_CODE}};
    for (const Part& part : parts) {
        if (part.type == GSS_C_MECH_CODE && part.code == 0) continue;
        OM_uint32 context = 0, ignored = 0;
        do {
            gss_buffer_desc message = GSS_C_EMPTY_BUFFER;
            if (GSS_ERROR(display_status(&ignored, part.code, part.type, mech_krb5, &context,
                                         &message))) {
                break;
            }
            if (!text.empty()) text += "; ";
            text.append(static_cast<const char*>(message.value), message.length);
            release_buffer(&ignored, &message);
        } while (context != 0);
    }
    return text;
}
