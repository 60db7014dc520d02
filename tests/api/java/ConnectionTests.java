import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXResult;

/**
 * connect, disconnect and getLastError through the native methods against the stand-in server
 * the launcher started (port in the property vlmx.port; users "alice"/"secret" and
 * "zo\u00eb\ud83d\ude00"/"p\u00e4\ud834\udd1e"). Every test leaves the session closed.
 */
public final class ConnectionTests {
    private static final String HOST = "127.0.0.1";
    private static final int PORT = Integer.getInteger("vlmx.port", 0);

    private ConnectionTests() {}

    private static int connect(String user, String password, VLMXContext context) {
        VLMXResult r = VLMXAPI.connect(HOST, PORT, user, password, context);
        Check.isTrue(r != null, "connect returned a result object");
        return r.result;
    }

    public static void testConnectRefuseSecondDisconnectReconnect() {
        VLMXContext context = new VLMXContext("Main", null);
        context.cookie = 4242;
        Check.equal(0, connect("alice", "secret", context), "connect");
        int first = context.cookie;
        Check.isTrue(first != 0 && first != -1 && first != 4242, "cookie of the session: " + first);
        Check.equal("Main", context.Mainline, "mainline written back");
        Check.equal(null, context.Branch, "a null branch comes back null");
        Check.equal(null, VLMXAPI.getLastError(0), "no text after a successful connect");

        VLMXContext second = new VLMXContext("Main", "dev");
        second.cookie = 77;
        Check.equal(-107, connect("alice", "secret", second), "connect while connected");
        Check.equal(0, second.cookie, "cookie after the refused connect");
        Check.equal("Connecting failed because previous session was still connected.",
                VLMXAPI.getLastError(-107), "text of -107");

        VLMXAPI.disconnect(context);
        Check.equal(-1, context.cookie, "cookie after disconnect");
        Check.equal(0, connect("alice", "secret", context), "connect again");
        Check.isTrue(context.cookie != -1 && context.cookie != first, "a new session's cookie");
        VLMXAPI.disconnect(context);
    }

    public static void testTextsOutsideAsciiCrossWhole() {
        VLMXContext context = new VLMXContext("Haupt\ud83d\ude00linie \u00e9", "b\u0101\uD800");
        Check.equal(0, connect("zo\u00eb\ud83d\ude00", "p\u00e4\ud834\udd1e", context),
                "connect with a user name and password beyond the BMP");
        Check.equal("Haupt\ud83d\ude00linie \u00e9", context.Mainline, "mainline round trip");
        Check.equal("b\u0101\uFFFD", context.Branch, "an unpaired surrogate becomes U+FFFD");
        VLMXAPI.disconnect(context);
        Check.equal(-1, context.cookie, "cookie after disconnect");

        // The same letters in modified UTF-8 would be another user name.
        int code = connect("zo\u00eb\ud83d\ude00x", "p\u00e4\ud834\udd1e", new VLMXContext());
        Check.isTrue(code > 0, "an unknown user is refused by the server: " + code);
    }

    public static void testRefusedLoginLeavesNothingOpen() {
        VLMXContext context = new VLMXContext();
        context.cookie = 5;
        int code = connect("alice", "wrong", context);
        Check.isTrue(code > 0, "a wrong password is refused by the server: " + code);
        Check.equal(0, context.cookie, "cookie after a refused connect");
        String text = VLMXAPI.getLastError(code);
        Check.isTrue(text != null && !text.isEmpty(), "a refused login has a text");
        Check.equal(0, connect("alice", "secret", context), "connect after the refusal");
        VLMXAPI.disconnect(context);
    }

    public static void testArgumentsThatFail() {
        Object[][] cases = {
            {HOST, 0, "alice", "Invalid parameter. : [Invalid port.]"},
            {HOST, 65536, "alice", "Invalid parameter. : [Invalid port.]"},
            {null, PORT, "alice", "Invalid parameter. : [Invalid hostname.]"},
            {HOST, PORT, null, "Invalid parameter. : [Invalid username.]"},
        };
        for (Object[] c : cases) {
            VLMXContext context = new VLMXContext();
            context.cookie = 9;
            VLMXResult r = VLMXAPI.connect((String) c[0], (Integer) c[1], (String) c[2], "secret",
                    context);
            Check.equal(-100, r.result, "code for " + c[3]);
            Check.equal(c[3], VLMXAPI.getLastError(-100), "text");
            Check.equal(0, context.cookie, "connect writes cookie 0 back");
        }
        // U+0000 would end the C text early: the call is not made at all.
        VLMXContext context = new VLMXContext();
        Check.equal(-100, connect("alice\u0000x", "secret", context), "a user name with U+0000");
        Check.equal(-100, connect("alice", "secret\u0000", context), "a password with U+0000");
        context.Mainline = "a\u0000b";
        Check.equal(-100, connect("alice", "secret", context), "a mainline with U+0000");
        Check.equal("a\u0000b", context.Mainline, "the context is not touched");

        Check.equal(-101, connect("alice", "secret", null), "a null context");
    }

    public static void testDisconnectWithoutContextDoesNothing() {
        VLMXContext context = new VLMXContext();
        Check.equal(0, connect("alice", "secret", context), "connect");
        VLMXAPI.disconnect(null);
        Check.equal(-107, connect("alice", "secret", new VLMXContext()), "the session is open");
        VLMXAPI.disconnect(context);
        Check.equal(-1, context.cookie, "cookie after disconnect");
    }
}
