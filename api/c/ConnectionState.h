#pragma once
// What vlmx_connect keeps for the process: the host, user name and password it was given and
// whether it has started the socket subsystem. A small mutex guards them. The password stays
// only while the login runs: vlmx_connect wipes it as soon as the login returns.

#include "core/text/CQMString.h"

namespace connection_state {

// Replaces the three strings (UTF-8; null gives the empty string).
void Store(const char* host, const char* userName, const char* password);
// Copies of the three strings for the login.
void Copy(CQMString& host, CQMString& userName, CQMString& password);
// Overwrites the kept password with zeros and empties it.
void WipePassword();
bool HoldsPassword();

// The socket subsystem is started once: 0, or the error number of a start that failed.
int StartSocketSubsystem();
// Stops it when this library started it.
void StopSocketSubsystem();
bool SocketSubsystemStarted();

}  // namespace connection_state
