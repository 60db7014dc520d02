// Connect, disconnect and the last-error text through the managed library, against the
// stand-in server on loopback.
using System;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class ConnectionTests : IDisposable
    {
        private const string Host = "127.0.0.1";
        private static readonly string Password = "pw:" + Guid.NewGuid().ToString("N");
        // Characters outside the BMP in the user's name and password.
        private const string WideUser = "zo\u00EB\U0001F600";
        private const string WidePassword = "p\u00E4\U0001F511ss";

        private readonly TestServerProcess server =
            new TestServerProcess("demo:" + Password, WideUser + ":" + WidePassword);
        private VLMXContext context;

        public void Dispose()
        {
            if (context != null && context.cookie != -1) VLMXAPI.Disconnect(context);
            server.Dispose();
        }

        [Test]
        public void ConnectRefusesASecondSessionAndDisconnectEndsIt()
        {
            VLMXResult connected = VLMXAPI.Connect(Host, server.Port, "demo", Password, ref context);
            Check.Equal(0, connected.GetErrorCode(), VLMXAPI.GetLastError(connected));
            Check.True(context != null, "a null reference receives a new context");
            int cookie = context.cookie;
            Check.True(cookie != -1 && cookie != 0, "the session's cookie: " + cookie);
            Check.Equal("", VLMXAPI.GetLastError(connected), "no text for success");

            context.SetMainline("Demo");
            VLMXResult again = VLMXAPI.Connect(Host, server.Port, "demo", Password, ref context);
            Check.Equal(-107, again.GetErrorCode(), "second connect");
            Check.Equal("Connecting failed because previous session was still connected.",
                        VLMXAPI.GetLastError(again), "text of -107");
            Check.Equal(cookie, context.cookie, "the cookie stays");
            Check.Equal("Demo", context.GetMainline(), "the mainline comes back");

            VLMXAPI.Disconnect(context);
            Check.Equal(-1, context.cookie, "cookie after disconnect");
            VLMXResult reconnected = VLMXAPI.Connect(Host, server.Port, "demo", Password, ref context);
            Check.Equal(0, reconnected.GetErrorCode(), "a new session after disconnect");
        }

        [Test]
        public void BadArgumentsAnswerWithTheFailingCheck()
        {
            var cases = new[] {
                new { host = Host, port = 0u, user = "demo", detail = "Invalid port." },
                new { host = Host, port = 65536u, user = "demo", detail = "Invalid port." },
                new { host = "", port = server.Port, user = "", detail = "Invalid username." },
                new { host = (string)null, port = server.Port, user = "demo", detail = "Invalid hostname." },
            };
            foreach (var c in cases)
            {
                var mine = new VLMXContext("Main", "\U0001F333 branch");
                mine.cookie = 77;
                VLMXResult result = VLMXAPI.Connect(c.host, c.port, c.user, Password, ref mine);
                Check.True(result.InvalidParameter(), c.detail + " code " + result.GetErrorCode());
                Check.Equal("Invalid parameter. : [" + c.detail + "]", VLMXAPI.GetLastError(result), "text");
                Check.Equal(77, mine.cookie, "the cookie stays");
                Check.Equal("\U0001F333 branch", mine.GetBranch(), "the branch comes back");
            }
        }

        [Test]
        public void AWrongPasswordFailsWithTheServersText()
        {
            VLMXResult result = VLMXAPI.Connect(Host, server.Port, "demo", "guess", ref context);
            Check.True(result.GetErrorCode() > 0, "code " + result.GetErrorCode());
            string text = VLMXAPI.GetLastError(result);
            Check.True(text.Contains("Either the username or password you entered is not valid."), text);
            Check.True(!text.Contains("guess"), "the password is not shown");
            Check.Equal(0, context.cookie, "no session");
        }

        [Test]
        public void NamesAndPasswordsOutsideTheBmpLogIn()
        {
            VLMXResult result = VLMXAPI.Connect(Host, server.Port, WideUser, WidePassword, ref context);
            Check.Equal(0, result.GetErrorCode(), VLMXAPI.GetLastError(result));
        }

        // A null context reaches the library as NULL: nothing is sent, the session stays open.
        [Test]
        public void DisconnectWithoutAContextLeavesTheSessionOpen()
        {
            Check.Equal(0, VLMXAPI.Connect(Host, server.Port, "demo", Password, ref context).GetErrorCode(),
                        "connect");
            VLMXAPI.Disconnect(null);
            Check.Equal(" : [Context not intialized.]", VLMXAPI.GetLastError(new VLMXResult()), "detail");
            VLMXContext other = null;
            Check.Equal(-107, VLMXAPI.Connect(Host, server.Port, "demo", Password, ref other).GetErrorCode(),
                        "the session is still open");
        }
    }
}
