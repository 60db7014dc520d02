// The user functions: a new user of the server, and a user of the server's global user list
// made one of its users. The password travels only inside the encrypted request; every copy
// the call made is wiped before it returns.

#include "api/c/ApiFrame.h"
#include "api/c/ArgumentValidators.h"
#include "api/c/CSCMAPIUsers.h"
#include "api/c/LastErrorDetail.h"
#include "api/c/vlmx.h"

namespace {

// Adds users to the server, either from a full set of fields or by name from the global user list.
// Both functions begin the operation, check their input and run one command, returning the first
// failing code. Adding gathers everything in an AddUserFields record that is handed to the command
// whole.
constexpr const char* kNoUserName = "Username parameter not defined.";

template <class Body>
int Guarded(Body&& body) {
    return WithoutExceptions(int(VLMX_ERR_OUT_OF_MEMORY), body);
}

}  // namespace

extern "C" VLMX_API int vlmx_add_user(VLMXContext* context, const char* username,
                                      const char* password, const char* firstName,
                                      const char* lastName, const char* middleInitials,
                                      const char* company, VLMXEmailType emailType,
                                      const char* emailAddress, const char* phoneNumber,
                                      const char* address, const char* notes) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        AddUserFields fields;
        fields.userName = ApiText(username);
        fields.password = ApiText(password);
        fields.firstName = ApiText(firstName);
        fields.lastName = ApiText(lastName);
        int result = VLMX_OK;
        // The four required texts are checked before the optional ones are even converted, so a
        // refusal here comes ahead of one for the e-mail type.
        if (!CheckAddUserArguments(fields.userName, fields.password, fields.firstName,
                                   fields.lastName, result)) {
            return result;
        }
        const int type = EnumArgument(emailType);
        // A C caller can pass any number as the enum, so it is checked as an int between 1 and 2.
        // This must precede the narrowing below: 65537 cut to 16 bits would be 1 and pass as
        // Internet.
        if (!CheckRangeArgument(type, Internet, MAPI, "Email type", result)) return result;
        fields.emailType = uint16_t(type);
        fields.initials = ApiText(middleInitials);
        fields.company = ApiText(company);
        fields.emailAddress = ApiText(emailAddress);
        fields.phoneNumber = ApiText(phoneNumber);
        fields.address = ApiText(address);
        fields.notes = ApiText(notes);
        CSCMAPIAdduser command;
        command.SetParameters(*context, fields);
        return RunApiCommand(*context, command);
    });
}

extern "C" VLMX_API int vlmx_retrieve_user(VLMXContext* context, const char* username) {
    return Guarded([&] {
        if (const int begun = BeginOperation(context)) return begun;
        const CQMString name = ApiText(username);
        if (name.IsEmpty()) {
            SetLastErrorDetail(kNoUserName);
            // The cast is needed because the lambda's return type is deduced, and every return
            // must then give the same type, int.
            return int(VLMX_ERR_INVALID_PARAMETER);
        }
        CSCMAPIRetrieveuser command;
        command.SetParameters(*context, name);
        return RunApiCommand(*context, command);
    });
}
