/*
 * Pins the translation from errno to Windows socket codes, the text shown for such a code, and the
 * start call whose result a test can force.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/SocketSubsystem.h"
#include "platform/WinsockError.h"

namespace {

// The mapping is not reversible: EBADF and ENOTSOCK share 10038, and EPIPE and ECONNRESET share
// 10054.
TEST(WinsockError, ErrnoMapsToWindowsNumbers) {
    const struct {
        int err;
        int code;
    } cases[] = {
        {EINVAL, 10022},     {EAGAIN, 10035},       {ENOTSOCK, 10038},     {EBADF, 10038},
        {EADDRINUSE, 10048}, {ECONNRESET, 10054},   {EPIPE, 10054},        {ENOTCONN, 10057},
        {ETIMEDOUT, 10060},  {ECONNREFUSED, 10061}, {EHOSTUNREACH, 10065},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::WinsockCodeFromErrno(c.err), c.code) << c.err;
}

TEST(WinsockError, TextsKeepTheWindowsNamesAndFallBackToTheNumber) {
    EXPECT_EQ(platform::WinsockErrorText(10022), "Invalid host address.");
    EXPECT_EQ(platform::WinsockErrorText(10035), "WSAError: WSAEWOULDBLOCK");
    EXPECT_EQ(platform::WinsockErrorText(10061), "The attempt to connect was rejected.");
    EXPECT_EQ(platform::WinsockErrorText(10101), "WSAError: WSAEDISCON");
    // A code without a text of its own is printed as a number, negative ones included.
    EXPECT_EQ(platform::WinsockErrorText(10004), "WSAError=10004");
    EXPECT_EQ(platform::WinsockErrorText(-7), "WSAError=-7");
}

TEST(SocketSubsystem, StartIsANoOpThatATestCanMakeFail) {
    EXPECT_EQ(platform::StartSocketSubsystem(1, 1), 0);
    platform::SetSocketSubsystemStartFailure(platform::kWsaSysnotready);
    EXPECT_EQ(platform::StartSocketSubsystem(1, 1), platform::kWsaSysnotready);
    EXPECT_EQ(platform::LastSocketError(), platform::kWsaSysnotready);
    // The forced failure stays set until 0 replaces it, so it must be reset before other tests
    // start the subsystem.
    platform::SetSocketSubsystemStartFailure(0);
    EXPECT_EQ(platform::StartSocketSubsystem(1, 1), 0);
    platform::StopSocketSubsystem();
}

}  // namespace
