import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXResult;

/**
 * A Java program on the installed jar alone: connects to the server named by VLMX_HOST and
 * VLMX_PORT as VLMX_USER (password in VLMX_PASSWORD), is refused a second session with its
 * text, and disconnects. The jar's manifest must carry the library's version.
 */
public final class InstalledJava {
    private InstalledJava() {}

    private static void expect(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) System.exit(1);
    }

    public static void main(String[] args) {
        String version = VLMXAPI.class.getPackage().getImplementationVersion();
        expect("0.1.0".equals(version), "the jar's version: " + version);
        String host = System.getenv("VLMX_HOST");
        int port = Integer.parseInt(System.getenv("VLMX_PORT"));
        String user = System.getenv("VLMX_USER");
        String password = System.getenv("VLMX_PASSWORD");
        VLMXContext context = new VLMXContext(System.getenv("VLMX_MAINLINE"), null);
        VLMXResult connected = VLMXAPI.connect(host, port, user, password, context);
        expect(connected.result == 0, "connect: " + connected.result + " " + VLMXAPI.getLastError(connected.result));
        VLMXResult again = VLMXAPI.connect(host, port, user, password, new VLMXContext());
        expect(again.result == -107, "a second connect is refused: " + VLMXAPI.getLastError(again.result));
        VLMXAPI.disconnect(context);
        expect(context.cookie == -1, "disconnect");
    }
}
