#include "commands/CSCMCLIAdduser.h"

#include <cstring>
#include <memory>

#include "commands/CSCMCLIApp.h"
#include "commands/CSCMCLIConsoleReaders.h"
#include "commands/CSCMCLIParseUtils.h"
#include "core/protocol/CPhoneNumber.h"
#include "core/text/CQMStringList.h"
#include "messages/PasswordField.h"
#include "messages/UserMessages.h"

namespace {

constexpr const char* kSyntax =
    "\nSyntax:\nvlmx adduser Username [-cCompanyName[:Address]] [-eEmailType:Address]\n"
    " [-fFirstName] [-h] [-lLastName] [-mInitials] [-nNote]\n"
    " [-pPhoneType1:Number1[;PhoneType2:Number2]] [-tQMUsername:QMPassword]\n"
    " [-w[UserSCMPasswd]] USEROPTIONPARAMETER [-zSCMServerAddr:PortNum] [+u]\n\n"
    "Shortcut command: au\n";
constexpr const char* kDescription =
    "\nDescription:\nAdd a new Velmarin SCM user.\n\n"
    "Username: New user's Velmarin SCM username.\n"
    "-c:   User's company name and address.\n"
    "-e:   User's email type and email address.\n"
    "      Email types include: Internet, MAPI, or Other.\n"
    "-f:   User's first name.\n"
    "-h:   Display online help for this command.\n"
    "-l:   User's last name.\n"
    "-m:   User's middle initials.\n"
    "-n:   Notes about the user.\n"
    "-p:   User's phone types and numbers.\n"
    "      Phone types include: Work, Fax, Home, Pager, or Mobile.\n"
    "-t:   User's Quillmark username and password.\n"
    "      Default is the user's Velmarin SCM username and password.\n"
    "-w:   User's Velmarin SCM password. -w without specifying the password prompts\n"
    "      you to enter the password. Enter -w- to leave the password empty.\n"
    "USEROPTIONHELP\n"
    "-z:   Velmarin SCM Server address and port number.\n"
    "+u:   Display output in Unicode (Windows only). The output cannot be sent to\n"
    "      a file. If output is enabled for all commands, enter +u- to\n"
    "      disable for this command.\n";

template <class Entry, class List>
void AddContact(List& list, uint32_t kind, const CQMString& text) {
    auto entry = std::make_unique<Entry>();
    entry->kind = kind;
    entry->text.Assign(text);
    list.Append(entry.release());
}

uint8_t Given(const CQMString& value) {
    return value.IsEmpty() ? 0 : 1;
}

}  // namespace

CSCMCLIAdduser::CSCMCLIAdduser() = default;

CSCMCLIAdduser::~CSCMCLIAdduser() {
    WipePassword(m_Password);
    WipePassword(m_TrackerPassword);
}

bool CSCMCLIAdduser::ParseArgs(CQMStringList& arguments) {
    CSCMCLIParseUtils::ParseFrame frame;
    frame.prefix = "adduser error: ";
    frame.syntax = kSyntax;
    frame.description = kDescription;
    frame.needsArgument = true;
    frame.firstArgumentMessage = "The first input parameter must be a user name.\n";
    bool passwordAsked = false;
    using P = CSCMCLIParseUtils;
    using Result = P::OptionResult;
    auto done = [](bool ok) { return ok ? Result::Accepted : Result::Failed; };
    auto quoted = [&](const CQMString& value, const char* name, CQMString& out) {
        return done(P::ParseQuotedValue(value, name, false, errorText, out));
    };
    auto onOption = [&](char letter, const CQMString& value) -> Result {
        switch (letter) {
            case 'c':
                return done(P::ParseCompanyAddress(value, errorText, m_Company, m_Address));
            case 'e':
                return done(P::ParseEmail(value, errorText, m_EmailType, m_EmailAddress));
            case 'f':
                return quoted(value, "First name", m_FirstName);
            case 'l':
                return quoted(value, "Last name", m_LastName);
            case 'm': {
                CQMString initials;
                if (!P::ParseQuotedValue(value, "Initials", false, errorText, initials)) {
                    return Result::Failed;
                }
                if (initials.GetCharCount() > kMaxInitialsChars) {
                    errorText.AppendUtf8("The length of Initials cannot be larger than 8.");
                    return Result::Failed;
                }
                m_Initials.Assign(initials);
                return Result::Accepted;
            }
            case 'n':
                return quoted(value, "Note", m_Note);
            case 'p': {
                CQMString numbers[2];
                uint16_t types[2] = {m_PhoneTypes[0], m_PhoneTypes[1]};
                uint32_t count = 0;
                if (!P::ParsePhoneList(value, errorText, types, numbers, count)) {
                    return Result::Failed;
                }
                for (uint32_t k = 0; k < count; ++k) {
                    m_PhoneTypes[k] = types[k];
                    m_PhoneNumbers[k].Assign(numbers[k]);
                }
                return Result::Accepted;
            }
            case 't': {
                if (!P::ParseOtherLogin(value, errorText, m_TrackerUserName, m_TrackerPassword)) {
                    return Result::Failed;
                }
                m_TrackerUserGiven = 1;
                m_TrackerPasswordGiven = 1;
                return Result::Accepted;
            }
            case 'w': {
                m_PasswordGiven = 1;
                WipePassword(m_Password);
                m_Password.SetFromUtf8Text("");
                passwordAsked = value.IsEmpty();
                // "-w-" asks for an empty password, as the help says.
                if (passwordAsked || value == "-") return Result::Accepted;
                CQMString given;
                bool ok = P::ParseQuotedValue(value, "password", false, errorText, given);
                if (ok && std::strchr(given.GetText(), ':')) {
                    errorText.AppendUtf8("colon character not allowed in password.\n");
                    ok = false;
                }
                if (ok) m_Password.Assign(given);
                WipePassword(given);
                return done(ok);
            }
            default:
                return P::ParseConnectionOption(*this, letter, value);
        }
    };
    bool nameSeen = false;
    auto onArgument = [&](const CQMString& argument) {
        if (nameSeen) {
            errorText.AppendUtf8("Too many user names.\n");
            return false;
        }
        nameSeen = true;
        return P::ParseUserName(argument, errorText, m_UserName);
    };
    if (!P::RunParseFrame(*this, arguments, frame, onOption, onArgument)) return false;
    if (m_FirstName.IsEmpty() && m_LastName.IsEmpty()) {
        errorText.AppendUtf8("At least one of first name and last name is required.\n");
        errorText.AppendUtf8(kSyntax);
        return false;
    }
    // Asked only once everything else was accepted: typed twice, without echo.
    return !passwordAsked || CSCMCLIConsoleReaders::ReadPassword(m_Password, errorText);
}

bool CSCMCLIAdduser::Execute() {
    CSCMRequestSetUserInfo request;
    request.userName.Assign(m_UserName);
    request.field2 = 1;
    request.setPassword = m_PasswordGiven;
    request.password.Assign(m_Password);
    request.hasNote = Given(m_Note);
    request.note.Assign(m_Note);
    request.hasFirstName = Given(m_FirstName);
    request.firstName.Assign(m_FirstName);
    request.hasInitials = Given(m_Initials);
    request.initials.Assign(m_Initials);
    request.hasLastName = Given(m_LastName);
    request.lastName.Assign(m_LastName);
    request.hasTrackerUserName = m_TrackerUserGiven;
    request.trackerUserName.Assign(m_TrackerUserName);
    request.hasTrackerPassword = m_TrackerPasswordGiven;
    request.trackerPassword.Assign(m_TrackerPassword);
    request.hasCompany = Given(m_Company);
    request.company.Assign(m_Company);
    request.hasAddress = Given(m_Address);
    request.address.Assign(m_Address);
    // A second phone without a first one is dropped.
    for (uint32_t k = 0; k < 2 && !m_PhoneNumbers[k].IsEmpty(); ++k) {
        AddContact<CPhoneNumber>(request.phoneNumbers, m_PhoneTypes[k], m_PhoneNumbers[k]);
    }
    request.hasPhoneNumbers = request.phoneNumbers.GetCount() ? 1 : 0;
    if (!m_EmailAddress.IsEmpty()) {
        AddContact<CEmail>(request.emailAddresses, m_EmailType, m_EmailAddress);
    }
    request.hasEmailAddresses = request.emailAddresses.GetCount() ? 1 : 0;
    request.field25 = 1;
    request.field26 = 0;
    request.field27 = 0xFFFFFFFFu;
    request.field28 = 0;
    CQMString reason;
    uint8_t code = 0;
    if (!CSCMCLIApp::Instance().SendRequestDiscardReply(request, &code, reason)) {
        errorCode = code;
        CQMString wrapped;
        WrapText(reason, wrapped);
        errorText.AppendUtf8(wrapped.GetText());
        return false;
    }
    if (m_UserName.GetLength() > kMaxNameBytes || m_FirstName.GetLength() > kMaxNameBytes ||
        m_LastName.GetLength() > kMaxNameBytes) {
        errorText.SetFromUtf8Text(
            "adduser warning: The username, first name, and last name fields will be\n"
            "truncated to 32 characters.\n");
    }
    return true;
}
