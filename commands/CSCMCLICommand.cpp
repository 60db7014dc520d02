#include "commands/CSCMCLICommand.h"

#include "messages/PasswordField.h"

namespace {

constexpr const char* kUserOptionHelp =
    "-y:   Velmarin SCM username and password. Use + to use single sign-on.";
constexpr const char* kUserOptionParameter = "[-y[Username:Password|+]]";

// Each line feed that no carriage return precedes gets one, so CR LF stays CR LF.
void MakeCrLf(CQMString& text) {
    const char* bytes = text.GetText();
    const uint32_t n = text.GetLength();
    uint32_t bare = 0;
    for (uint32_t k = 0; k < n; ++k) {
        if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) ++bare;
    }
    if (bare == 0) return;
    CQMString result;
    result.EnsureSize(n + bare + 1);
    uint32_t start = 0;
    for (uint32_t k = 0; k < n; ++k) {
        if (bytes[k] != '\n' || (k > 0 && bytes[k - 1] == '\r')) continue;
        result.AppendUtf8Bytes(bytes + start, int32_t(k - start));
        result.AppendUtf8("\r\n");
        start = k + 1;
    }
    result.AppendUtf8Bytes(bytes + start, int32_t(n - start));
    text.Assign(result);
}

}  // namespace

void FillCommandText(CQMString& text) {
    text.Replace("USEROPTIONHELP", kUserOptionHelp);
    text.Replace("USEROPTIONPARAMETER", kUserOptionParameter);
    MakeCrLf(text);
}

CSCMCLICommand::CSCMCLICommand() = default;

CSCMCLICommand::~CSCMCLICommand() {
    WipePassword(password);
}

bool CSCMCLICommand::Validate() {
    return true;
}

void CSCMCLICommand::SetUsername(const CQMString& text) {
    userName.Assign(text);
}

void CSCMCLICommand::SetPassword(const CQMString& text) {
    WipePassword(password);
    password.Assign(text);
}

void CSCMCLICommand::SetServerAddress(const CQMString& text) {
    serverAddress.Assign(text);
}

void CSCMCLICommand::SetPort(int32_t value) {
    port = value;
}

bool CSCMCLICommand::CheckComment(int16_t) {
    return true;
}

CQMGrowString& CSCMCLICommand::GetErrorText() {
    FillCommandText(errorText);
    return errorText;
}

CQMGrowString& CSCMCLICommand::GetOutputText() {
    FillCommandText(outputText);
    return outputText;
}
