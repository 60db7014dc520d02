#pragma once
// The socket layer reports failures with the Windows socket error numbers that the connection's
// texts are keyed by. This file maps POSIX errno values to those numbers once, keeps the last
// socket error of the calling thread, and gives the readable text of each number.

#include <string>

namespace platform {

// The numbers that callers test or set by name.
enum WinsockCode : int {
    kWsaNoError = 0,
    kWsaEinval = 10022,
    kWsaEwouldblock = 10035,
    kWsaEnotsock = 10038,
    kWsaEtimedout = 10060,
    kWsaEconnrefused = 10061,
    kWsaSysnotready = 10091,
    kWsaNotinitialised = 10093,
};

// The Windows socket error number for a POSIX errno value; an errno without a counterpart is
// passed through unchanged (its text then reads "WSAError=" and the number).
int WinsockCodeFromErrno(int err);

// The last socket error of this thread, as the socket functions of this layer leave it.
int LastSocketError();
void SetLastSocketError(int code);
// Sets the last socket error from errno and returns it.
int SetLastSocketErrorFromErrno();

// The text for a Windows socket error number ("WSAError=" and the number for one the table
// does not hold).
std::string WinsockErrorText(int code);

}  // namespace platform
