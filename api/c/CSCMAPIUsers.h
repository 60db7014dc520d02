#pragma once
// The adduser and retrieveuser commands as the public interface runs them: filled straight
// from the C arguments, never from a command line, so no option check runs and nothing is
// asked.

#include <cstdint>

#include "commands/CSCMCLIAdduser.h"
#include "commands/CSCMCLIRetrieveuser.h"

struct VLMXContext;

// What vlmx_add_user is given, as texts.
struct AddUserFields {
    CQMString userName;
    CQMString password;  // a secret: wiped when the fields go
    CQMString firstName;
    CQMString lastName;
    CQMString initials;
    CQMString company;
    uint16_t emailType = 1;
    CQMString emailAddress;
    CQMString phoneNumber;
    CQMString address;
    CQMString notes;

    ~AddUserFields();
};

class CSCMAPIAdduser : public CSCMCLIAdduser {
public:
    // The issue-tracker login is the user's own: the user name, and the password (both given
    // when the password is not empty). The phone is the first phone, of type work.
    void SetParameters(const VLMXContext& context, const AddUserFields& fields);
};

class CSCMAPIRetrieveuser : public CSCMCLIRetrieveuser {
public:
    void SetParameters(const VLMXContext& context, const CQMString& name);
};
