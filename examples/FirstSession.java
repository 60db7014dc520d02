import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXFile;
import com.orvanta.divarivedaz.api.VLMXGetFileResult;
import com.orvanta.divarivedaz.api.VLMXResult;
import com.orvanta.divarivedaz.api.VLMXSearchFileResult;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * A first program on the Java binding: connects, lists the files of a repository, gets one of
 * them into a fresh directory and shows the version it got, then disconnects.
 *
 * <pre>
 *   javac -cp /usr/local/share/java/vlmx.jar FirstSession.java
 *   VLMX_PASSWORD=secret java -Djava.library.path=/usr/local/lib \
 *       -cp /usr/local/share/java/vlmx.jar:. FirstSession HOST PORT USER MAINLINE REPOSITORY FILE
 * </pre>
 *
 * The password comes from the environment, so that it never shows in a process list. Every
 * call returns a result whose code is 0 on success; getLastError turns another code into the
 * library's text. The program exits with 0 when every step succeeded.
 */
public final class FirstSession {
    private FirstSession() {}

    /** True when the call failed; then prints the step and the library's text for it. */
    private static boolean failed(VLMXResult result, String step) {
        if (result.result == 0) return false;
        System.out.println(step + " failed: " + result.result + " " + VLMXAPI.getLastError(result.result));
        return true;
    }

    /** Lists the repository's files, then gets one of them and shows what arrived. */
    private static boolean listAndGet(VLMXContext context, String repository, String file)
            throws IOException {
        VLMXSearchFileResult listed = VLMXAPI.listFilesInRepo(context, repository);
        if (failed(listed, "listFilesInRepo")) return false;
        System.out.println("files in " + repository + ":");
        for (int i = 0; i < listed.numOfFiles; i++) {
            VLMXFile f = listed.files[i];
            System.out.println("  " + f.name + ", version " + f.version + ", " + f.size + " bytes");
        }

        Path directory = Files.createTempDirectory("first-session");
        Path local = directory.resolve(file);
        try {
            // Version 0 asks for the newest; the file keeps its check-in time.
            VLMXGetFileResult got = VLMXAPI.getFile(context, repository, file, directory.toString(),
                    VLMXAPI.eTimestampType.CHECKIN_TIME, 0, false);
            if (failed(got, "getFile")) return false;
            if (!Files.exists(local)) {
                System.out.println("getFile succeeded but " + local + " is not there");
                return false;
            }
            System.out.println("got " + file + " version " + got.version + ", " + Files.size(local)
                    + " bytes");
            return true;
        } finally {
            Files.deleteIfExists(local);
            Files.delete(directory);
        }
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 6) {
            System.err.println("usage: VLMX_PASSWORD=... java FirstSession HOST PORT USER MAINLINE REPOSITORY FILE");
            System.exit(2);
        }
        String password = System.getenv("VLMX_PASSWORD");
        // The session works on the mainline's own branch.
        VLMXContext context = new VLMXContext(args[3], args[3]);
        VLMXResult connected = VLMXAPI.connect(args[0], Integer.parseInt(args[1]), args[2],
                password == null ? "" : password, context);
        if (failed(connected, "connect")) System.exit(1);
        System.out.println("connected to " + args[0] + ":" + args[1] + " as " + args[2]);
        boolean ok;
        try {
            ok = listAndGet(context, args[4], args[5]);
        } finally {
            VLMXAPI.disconnect(context);
            System.out.println("disconnected");
        }
        System.exit(ok ? 0 : 1);
    }
}
