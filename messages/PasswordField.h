#pragma once
// How a password travels inside a message body: scrambled, as a string (the header's UTF-8
// rule applies). The scrambler takes no key, so this only keeps the password from showing at a
// glance; the session cipher is what protects it. Passwords and scrambled texts are wiped once
// used and never go into a log or a text shown to anyone.

#include "core/protocol/CQMReqBuffer.h"
#include "core/text/CQMString.h"

void WritePasswordField(CQMReqBuffer& buffer, const CQMString& password);
// out = the password that WritePasswordField wrote.
void ReadPasswordField(CQMReqBuffer& buffer, CQMString& out);
// Overwrites the string's bytes with zeros, then empties it.
void WipePassword(CQMString& text);
