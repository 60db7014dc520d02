#pragma once
// The add-user command ("adduser", "au"): creates a user on the server with names, initials,
// note, company and address, up to two phones, an e-mail address, a password and an
// issue-tracker login. One user request; no result lines. Both passwords are secrets: never
// copied into a text, wiped when the command goes.

#include <cstdint>

#include "commands/CSCMCLICommand.h"

class CSCMCLIAdduser : public CSCMCLICommand {
public:
    // Names longer than this are cut by the server; the command warns.
    static constexpr uint32_t kMaxNameBytes = 32;
    static constexpr uint32_t kMaxInitialsChars = 8;

    CSCMCLIAdduser();
    ~CSCMCLIAdduser() override;

    bool ParseArgs(CQMStringList& arguments) override;
    bool Execute() override;

    CQMString m_UserName;
    CQMString m_Note;
    uint8_t m_PasswordGiven = 0;
    CQMString m_Password;
    CQMString m_FirstName;
    CQMString m_Initials;
    CQMString m_LastName;
    uint8_t m_TrackerUserGiven = 0;
    CQMString m_TrackerUserName;
    uint8_t m_TrackerPasswordGiven = 0;
    CQMString m_TrackerPassword;
    CQMString m_Company;
    CQMString m_Address;
    uint16_t m_EmailType = 1;  // Internet
    CQMString m_EmailAddress;
    uint16_t m_PhoneTypes[2] = {1, 2};  // Work, Fax
    CQMString m_PhoneNumbers[2];
};
