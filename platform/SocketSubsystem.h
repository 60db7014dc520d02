#pragma once
// Starting and stopping the socket subsystem. Linux sockets need no start, so both are no-ops;
// a test can make the start fail to exercise the callers' error path.

namespace platform {

// 0 on success, else a Windows socket error number (the one a test asked for).
int StartSocketSubsystem(int majorVersion, int minorVersion);
void StopSocketSubsystem();

// Makes every later start fail with the given number (0 lets starts succeed again).
void SetSocketSubsystemStartFailure(int code);

}  // namespace platform
