#include "messages/PasswordField.h"

#include "core/crypto/PasswordScrambler.h"
#include "core/io/SecureWipe.h"

namespace {

// The key comes from the password rather than at random: a message writes the same bytes on
// its counting pass and its real pass, and on every later send. The scrambler protects
// nothing either way; the session cipher does.
uint32_t KeyFor(const CQMString& password) {
    uint32_t sum = 0;
    for (uint32_t k = 0; k < password.GetLength(); ++k) sum += uint8_t(password.GetText()[k]);
    return sum % scrambler::kKeyCount;
}

}  // namespace

void WritePasswordField(CQMReqBuffer& buffer, const CQMString& password) {
    CQMString scrambled;
    ScramblePasswordWithKey(password.GetText(), KeyFor(password), scrambled);
    buffer.WriteReqString(scrambled);
    WipePassword(scrambled);
}

void ReadPasswordField(CQMReqBuffer& buffer, CQMString& out) {
    CQMString scrambled;
    ReadReqString(buffer, scrambled);
    WipePassword(out);
    UnscramblePassword(scrambled.GetText(), out);
    WipePassword(scrambled);
}

void WipePassword(CQMString& text) {
    WipeBlock(text);
    text.Clear();
}
