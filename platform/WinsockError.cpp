#include "platform/WinsockError.h"

#include <cerrno>
#include <cstdio>
#include <iterator>

namespace platform {
namespace {

struct ErrnoCode {
    int err;
    int code;
};

// EAGAIN and EWOULDBLOCK are one value on Linux; EBADF reaches a closed or foreign handle.
constexpr ErrnoCode kErrnoCodes[] = {
    {EINTR, 10004},           {EBADF, 10038},           {EACCES, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},          {EMFILE, 10024},
    {ENFILE, 10024},          {EAGAIN, 10035},          {EINPROGRESS, 10036},
    {EALREADY, 10037},        {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039},
    {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},
    {EPFNOSUPPORT, 10046},    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
    {EADDRNOTAVAIL, 10049},   {ENETDOWN, 10050},        {ENETUNREACH, 10051},
    {ENETRESET, 10052},       {ECONNABORTED, 10053},    {ECONNRESET, 10054},
    {EPIPE, 10054},           {ENOBUFS, 10055},         {ENOMEM, 10055},
    {EISCONN, 10056},         {ENOTCONN, 10057},        {ESHUTDOWN, 10058},
    {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},       {ECONNREFUSED, 10061},
    {ELOOP, 10062},           {ENAMETOOLONG, 10063},    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065},    {ENOTEMPTY, 10066},       {EUSERS, 10068},
    {EDQUOT, 10069},          {ESTALE, 10070},          {EREMOTE, 10071},
};

struct CodeText {
    int code;
    const char* text;
};

constexpr CodeText kCodeTexts[] = {
    {10022, "Invalid host address."},
    {10024, "Too many open sockets."},
    {10035, "WSAError: WSAEWOULDBLOCK"},
    {10036, "WSAError: WSAEINPROGRESS"},
    {10037, "WSAError: WSAEALREADY"},
    {10038, "WSAError: WSAENOTSOCK"},
    {10039, "A destination address is required."},
    {10040, "WSAError: WSAEMSGSIZE"},
    {10041, "WSAError: WSAEPROTOTYPE"},
    {10042, "WSAError: WSAENOPROTOOPT"},
    {10043, "WSAError: WSAEPROTONOSUPPORT"},
    {10044, "WSAError: WSAESOCKTNOSUPPORT"},
    {10045, "WSAError: WSAEOPNOTSUPP"},
    {10046, "WSAError: WSAEPFNOSUPPORT"},
    {10047, "WSAError: WSAEAFNOSUPPORT"},
    {10048, "The specified address is already in use."},
    {10049, "The specified address is not available from the local machine."},
    {10050, "WSAError: Network is down."},
    {10051, "The network cannot be reached from this host at this time."},
    {10052, "The connection has been dropped by a network reset."},
    {10053, "The socket connection has been closed."},
    {10054, "The socket connection has been reset."},
    {10055, "No buffer space is available. The socket cannot be connected."},
    {10056, "The socket is already connected."},
    {10057, "The socket is not connected."},
    {10058, "The socket has been shut down."},
    {10059, "WSAError: WSAETOOMANYREFS"},
    {10060, "The request timed out."},
    {10061, "The attempt to connect was rejected."},
    {10062, "WSAError: WSAELOOP"},
    {10063, "WSAError: WSAENAMETOOLONG"},
    {10064, "The host is down."},
    {10065, "The host is unreachable."},
    {10066, "WSAError: WSAENOTEMPTY"},
    {10067, "WSAError: WSAEPROCLIM"},
    {10068, "WSAError: WSAEUSERS"},
    {10069, "WSAError: WSAEDQUOT"},
    {10070, "WSAError: WSAESTALE"},
    {10071, "WSAError: WSAEREMOTE"},
    {10091, "WSAError: WSASYSNOTREADY"},
    {10092, "WSAError: WSAVERNOTSUPPORTED"},
    {10093, "WSAError: WSANOTINITIALISED"},
    {10101, "WSAError: WSAEDISCON"},
};

thread_local int lastSocketError = 0;

}  // namespace

int WinsockCodeFromErrno(int err) {
    for (const ErrnoCode& e : kErrnoCodes) {
        if (e.err == err) return e.code;
    }
    return err;
}

int LastSocketError() {
    return lastSocketError;
}

void SetLastSocketError(int code) {
    lastSocketError = code;
}

int SetLastSocketErrorFromErrno() {
    lastSocketError = WinsockCodeFromErrno(errno);
    return lastSocketError;
}

std::string WinsockErrorText(int code) {
    for (const CodeText& c : kCodeTexts) {
        if (c.code == code) return c.text;
    }
    char text[32];
    std::snprintf(text, sizeof text, "WSAError=%d", code);
    return text;
}

}  // namespace platform
