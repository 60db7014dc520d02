/*
 * Copies the C caller's user data into the inherited adduser and retrieveuser commands, together
 * with the context's status callback and its data. One password text serves both the account and
 * the tracker login, and the field set wipes its own copy when it is destroyed.
 */
#include "api/c/CSCMAPIUsers.h"

#include "api/c/vlmx.h"
#include "messages/PasswordField.h"

AddUserFields::~AddUserFields() {
    WipePassword(password);
}

void CSCMAPIAdduser::SetParameters(const VLMXContext& context, const AddUserFields& fields) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_UserName.Assign(fields.userName);
    m_TrackerUserName.Assign(fields.userName);
    m_TrackerUserGiven = 1;
    // Worked out once so that both given flags agree: an empty password sets both to 0, any other
    // sets both to 1.
    const uint8_t passwordGiven = fields.password.IsEmpty() ? 0 : 1;
    m_Password.Assign(fields.password);
    m_PasswordGiven = passwordGiven;
    // The server keeps the tracker password inside the same encrypted request.
    m_TrackerPassword.Assign(fields.password);
    m_TrackerPasswordGiven = passwordGiven;
    m_FirstName.Assign(fields.firstName);
    m_Initials.Assign(fields.initials);
    m_LastName.Assign(fields.lastName);
    m_Company.Assign(fields.company);
    m_Address.Assign(fields.address);
    m_EmailType = fields.emailType;
    m_EmailAddress.Assign(fields.emailAddress);
    // Type 1 is set even when the phone number is empty.
    m_PhoneTypes[0] = 1;
    m_PhoneNumbers[0].Assign(fields.phoneNumber);
    m_Note.Assign(fields.notes);
}

void CSCMAPIRetrieveuser::SetParameters(const VLMXContext& context, const CQMString& name) {
    callerContext.statusCallback = context.statusCallback;
    callerContext.callbackData = context.callbackData;
    m_UserNames.AddString(name);
}
