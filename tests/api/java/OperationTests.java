import com.orvanta.divarivedaz.api.CheckinOptions;
import com.orvanta.divarivedaz.api.CheckoutOptions;
import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXAPI.eTimestampType;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXGetFileResult;
import com.orvanta.divarivedaz.api.VLMXGetLabelsResult;
import com.orvanta.divarivedaz.api.VLMXLabel;
import com.orvanta.divarivedaz.api.VLMXListRootRepoResult;
import com.orvanta.divarivedaz.api.VLMXResult;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Date;
import java.util.function.Function;

/**
 * The operations of VLMXAPI against the stand-in server the launcher started (port in the
 * property vlmx.port; user "alice"/"secret"; mainline "Main" holding Main/src/a.c and
 * Main/src/\u00fc\ud83d\ude00.txt, one version each). Every test leaves the session closed.
 */
public final class OperationTests {
    private static final String HOST = "127.0.0.1";
    private static final int PORT = Integer.getInteger("vlmx.port", 0);
    // A name and a comment beyond 7-bit ASCII and beyond the BMP.
    private static final String WIDE_NAME = "\u00fc\ud83d\ude00.txt";
    private static final String WIDE_COMMENT = "\u00e9t\u00e9 \ud834\udd1e";
    // 2040-01-01 and 1960-01-01, both outside what 32 bits of seconds hold.
    private static final Date AFTER_2038 = new Date(2208988800L * 1000);
    private static final Date BEFORE_1970 = new Date(-315619200L * 1000);

    private OperationTests() {}

    private static VLMXContext connect() {
        VLMXContext context = new VLMXContext("Main", "Main");
        Check.equal(0, VLMXAPI.connect(HOST, PORT, "alice", "secret", context).result, "connect");
        return context;
    }

    private static String read(Path file) throws Exception {
        return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
    }

    private static void ok(VLMXResult r, String what) {
        Check.isTrue(r != null, what + ": a result object");
        Check.equal(0, r.result, what + " (" + VLMXAPI.getLastError(r.result) + ")");
    }

    public static void testWalkThroughTheOperations() throws Exception {
        Path work = Files.createTempDirectory("vlmx-java-walk");
        VLMXContext context = connect();
        try {
            VLMXGetFileResult got = VLMXAPI.getFile(context, "Main/src", "a.c", work.toString(),
                    eTimestampType.CHECKIN_TIME, 0, false);
            ok(got, "getFile");
            Check.equal(1, got.version, "the newest version");
            Check.equal("int a = 1;\n", read(work.resolve("a.c")), "content of version 1");

            VLMXListRootRepoResult root = VLMXAPI.listRootRepo(context);
            ok(root, "listRootRepo");
            Check.equal("Main", root.rootRepo, "the mainline's root repository");

            CheckoutOptions exclusive = new CheckoutOptions();
            exclusive.bExclusive = true;
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), WIDE_COMMENT,
                    exclusive, 0), "checkout");
            File local = work.resolve("a.c").toFile();
            local.setWritable(true);
            Files.write(local.toPath(), "int a = 2;\n".getBytes(StandardCharsets.UTF_8));
            local.setLastModified(System.currentTimeMillis() - 3600_000L);
            CheckinOptions labelled = new CheckinOptions();
            labelled.label = "REL\u00e92";
            ok(VLMXAPI.checkin(context, "Main/src", local.getPath(), WIDE_COMMENT, labelled, 0),
                    "checkin");

            Path again = Files.createTempDirectory("vlmx-java-again");
            got = VLMXAPI.getFile(context, "Main/src", "a.c", again.toString(),
                    eTimestampType.CURRENT_TIME, 0, false);
            ok(got, "getFile of the new version");
            Check.equal(2, got.version, "the checked-in version");
            Check.equal("int a = 2;\n", read(again.resolve("a.c")), "content of version 2");
            got = VLMXAPI.getFile(context, "Main/src", "a.c", again.toString(),
                    eTimestampType.CURRENT_TIME, 1, false);
            ok(got, "getFile of version 1");
            Check.equal(1, got.version, "the version asked for");
            ok(VLMXAPI.createlabel(context, "L\ud83d\ude00", WIDE_COMMENT, true, false),
                    "createlabel");
            ok(VLMXAPI.addFileToLabel(context, "Main/src", "a.c", "L\ud83d\ude00",
                    WIDE_COMMENT, 2), "addFileToLabel");
            got = VLMXAPI.getFileByLabel(context, "Main/src", "a.c", again.toString(),
                    eTimestampType.CURRENT_TIME, "L\ud83d\ude00", false);
            ok(got, "getFileByLabel");
            Check.equal(2, got.version, "the labelled version");
            got = VLMXAPI.getFileByTimestamp(context, "Main/src", "a.c", again.toString(),
                    AFTER_2038, eTimestampType.CURRENT_TIME, false);
            ok(got, "getFileByTimestamp after 2038");
            Check.equal(2, got.version, "the newest version by a date after 2038");
            got = VLMXAPI.getFileByTimestamp(context, "Main/src", "a.c", again.toString(),
                    BEFORE_1970, eTimestampType.CURRENT_TIME, false);
            Check.isTrue(got.result != 0, "no version before 1970: " + got.result);
            Check.equal(0, got.version, "no version fetched");

            ok(VLMXAPI.getFile(context, "Main/src", WIDE_NAME, again.toString(),
                    eTimestampType.CURRENT_TIME, 0, false), "getFile of a wide name");
            Check.equal("wide\n", read(again.resolve(WIDE_NAME)), "content under the wide name");
            Path tree = Files.createTempDirectory("vlmx-java-tree");
            ok(VLMXAPI.getRepo(context, "Main/src", tree.toString(), true,
                    eTimestampType.CURRENT_TIME, false), "getRepo");
            Check.equal("int a = 2;\n", read(tree.resolve("a.c")), "getRepo's a.c");
            ok(VLMXAPI.getRepoByTimestamp(context, "Main/src", tree.toString(), AFTER_2038, true,
                    eTimestampType.CURRENT_TIME, true, false), "getRepoByTimestamp");
            ok(VLMXAPI.getRepoByLabel(context, "Main/src", tree.toString(),
                    eTimestampType.CURRENT_TIME, "L\ud83d\ude00", true, false), "getRepoByLabel");

            ok(VLMXAPI.addFileToLabel(context, "Main/src", WIDE_NAME, "L\ud83d\ude00",
                    WIDE_COMMENT, 1), "addFileToLabel");
            ok(VLMXAPI.addRepoToLabel(context, "Main/src", "L\ud83d\ude00", WIDE_COMMENT, false),
                    "addRepoToLabel");
            VLMXGetLabelsResult labels = VLMXAPI.getLabels(context, false, null, false);
            ok(labels, "getLabels");
            Check.equal(labels.labels.length, labels.numOfLabels, "array and count agree");
            VLMXLabel made = null;
            for (VLMXLabel l : labels.labels) {
                if ("L\ud83d\ude00".equals(l.name)) made = l;
            }
            Check.isTrue(made != null, "the new label is listed");
            Check.equal(WIDE_COMMENT, made.description, "its description");
            Check.equal("alice", made.owner, "its owner");
            Check.isTrue(made.bIsGlobal, "global");
            ok(VLMXAPI.removeFileFromLabel(context, "Main/src", WIDE_NAME, "L\ud83d\ude00",
                    null), "removeFileFromLabel");
            ok(VLMXAPI.removeRepoFromLabel(context, "Main/src", "L\ud83d\ude00", null, false),
                    "removeRepoFromLabel");
            ok(VLMXAPI.createlabel(context, "K\ud83d\ude00", null, false, true),
                    "createlabel of the branch, hidden");
            ok(VLMXAPI.renameLabel(context, "K\ud83d\ude00", "M\u00fc"), "renameLabel");
            ok(VLMXAPI.deleteLabel(context, "M\u00fc"), "deleteLabel");
        } finally {
            VLMXAPI.disconnect(context);
        }
        Check.equal(-1, context.cookie, "cookie after disconnect");
    }

    // The session of the context without its mainline and branch (null for null).
    private static VLMXContext withoutMainline(VLMXContext context) {
        if (context == null) return null;
        VLMXContext other = new VLMXContext();
        other.cookie = context.cookie;
        return other;
    }

    /** One call of a method; the context is the test's session (or null). */
    private interface Call extends Function<VLMXContext, VLMXResult> {}

    private static final class Case {
        final String name;
        final int code;
        final Call call;

        Case(String name, int code, Call call) {
            this.name = name;
            this.code = code;
            this.call = call;
        }
    }

    // Each method once with an argument it refuses (-100: a null or out-of-range value, a null
    // enumeration constant or date that stops the call before the C function).
    private static Case[] badArgumentCases(String dir) {
        eTimestampType now = eTimestampType.CURRENT_TIME;
        return new Case[] {
            new Case("getFile null type", -100,
                c -> VLMXAPI.getFile(c, "Main/src", "a.c", dir, null, 3, false)),
            new Case("getFile null path", -100,
                c -> VLMXAPI.getFile(c, "Main/src", "a.c", null, now, 0, false)),
            new Case("getFileByTimestamp null date", -100,
                c -> VLMXAPI.getFileByTimestamp(c, "Main/src", "a.c", dir, null, now, false)),
            new Case("getFileByLabel null label", -100,
                c -> VLMXAPI.getFileByLabel(c, "Main/src", "a.c", dir, now, null, false)),
            new Case("getRepo null type", -100,
                c -> VLMXAPI.getRepo(c, "Main/src", dir, false, null, false)),
            new Case("getRepoByTimestamp null date", -100,
                c -> VLMXAPI.getRepoByTimestamp(c, "Main/src", dir, null, false, now, false,
                        false)),
            new Case("getRepoByLabel null label", -100,
                c -> VLMXAPI.getRepoByLabel(c, "Main/src", dir, now, null, false, false)),
            new Case("checkout null file", -100,
                c -> VLMXAPI.checkout(c, "Main/src", null, dir, null, null, 0)),
            new Case("checkin null file", -100,
                c -> VLMXAPI.checkin(c, "Main/src", null, null, null, 0)),
            new Case("getLabels owner with U+0000", -100,
                c -> VLMXAPI.getLabels(c, false, "a\u0000b", false)),
            new Case("createlabel null name", -100,
                c -> VLMXAPI.createlabel(c, null, "d", false, false)),
            new Case("addFileToLabel null label", -100,
                c -> VLMXAPI.addFileToLabel(c, "Main/src", "a.c", null, null, 1)),
            new Case("addRepoToLabel null label", -100,
                c -> VLMXAPI.addRepoToLabel(c, "Main/src", null, null, false)),
            new Case("renameLabel null new name", -100,
                c -> VLMXAPI.renameLabel(c, "A", null)),
            new Case("deleteLabel null name", -100, c -> VLMXAPI.deleteLabel(c, null)),
            new Case("removeFileFromLabel null label", -100,
                c -> VLMXAPI.removeFileFromLabel(c, "Main/src", "a.c", null, null)),
            new Case("removeRepoFromLabel null label", -100,
                c -> VLMXAPI.removeRepoFromLabel(c, "Main/src", null, null, false)),
            new Case("listRootRepo without a mainline", -100,
                c -> VLMXAPI.listRootRepo(withoutMainline(c))),
            //@@CASES
        };
    }

    public static void testEveryMethodRefusesABadArgument() throws Exception {
        String dir = Files.createTempDirectory("vlmx-java-bad").toString();
        VLMXContext context = connect();
        try {
            for (Case c : badArgumentCases(dir)) {
                VLMXResult r = c.call.apply(context);
                Check.isTrue(r != null, c.name + ": a result object");
                Check.equal(c.code, r.result, c.name + " (" + VLMXAPI.getLastError(r.result) + ")");
                Check.equal("Main", context.Mainline, c.name + ": the context keeps its mainline");
                // A null context object: -101, and nothing is called.
                VLMXResult none = c.call.apply(null);
                Check.isTrue(none != null, c.name + ": a result object without a context");
                Check.equal(-101, none.result, c.name + " without a context");
            }
        } finally {
            VLMXAPI.disconnect(context);
        }
    }

    public static void testFailedCallsGiveEmptyOutputs() throws Exception {
        VLMXContext context = connect();
        try {
            VLMXGetFileResult got = VLMXAPI.getFile(context, "Main/src", "a.c",
                    Files.createTempDirectory("vlmx-java-none").toString(), null, 5, false);
            Check.equal(-100, got.result, "a null type");
            Check.equal(0, got.version, "a call not made answers version 0");
            VLMXGetLabelsResult labels = VLMXAPI.getLabels(null, false, null, false);
            Check.equal(-101, labels.result, "no context");
            Check.equal(0, labels.labels.length, "an empty array, not null");
            Check.equal(0, labels.numOfLabels, "count 0");
        } finally {
            VLMXAPI.disconnect(context);
        }
    }
}
