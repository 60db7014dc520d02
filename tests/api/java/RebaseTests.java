import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXAPI.eTimestampType;
import com.orvanta.divarivedaz.api.VLMXAPI.eVLMXBranchType;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXFilePropertiesResult;
import com.orvanta.divarivedaz.api.VLMXGetFileResult;
import com.orvanta.divarivedaz.api.VLMXResult;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Date;

/**
 * The rebases that take their versions from a label, a moment or a snapshot branch, run to
 * success against a stand-in of their own (user "alice"/"secret"; Main/src/a.c at version 1),
 * each with the version it carried read back from the branch.
 */
public final class RebaseTests {
    private static final int PORT = Integer.getInteger("vlmx.port", 0);

    private RebaseTests() {}

    private static void ok(VLMXResult r, String what) {
        Check.isTrue(r != null, what + ": a result object");
        Check.equal(0, r.result, what + " (" + VLMXAPI.getLastError(r.result) + ")");
    }

    // A new version of Main/src/a.c in the context's branch.
    private static void checkIn(VLMXContext context, String text) throws Exception {
        Path work = Scratch.directory("vlmx-java-rebase-work");
        ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), null, null, 0),
                "checkout");
        File local = work.resolve("a.c").toFile();
        local.setWritable(true);
        Files.write(local.toPath(), text.getBytes(StandardCharsets.UTF_8));
        local.setLastModified(System.currentTimeMillis() - 3600_000L);
        ok(VLMXAPI.checkin(context, "Main/src", local.getPath(), null, null, 0), "checkin " + text);
    }

    // Main/src/a.c as the branch holds it (by the label when one is given): "version: content".
    private static String held(VLMXContext context, String branch, String label) throws Exception {
        String kept = context.Branch;
        context.Branch = branch;
        try {
            Path got = Scratch.directory("vlmx-java-rebase-got");
            VLMXGetFileResult r = label == null
                    ? VLMXAPI.getFile(context, "Main/src", "a.c", got.toString(),
                            eTimestampType.CURRENT_TIME, 0, false)
                    : VLMXAPI.getFileByLabel(context, "Main/src", "a.c", got.toString(),
                            eTimestampType.CURRENT_TIME, label, false);
            ok(r, "getFile of " + branch);
            return r.version + ": " + new String(Files.readAllBytes(got.resolve("a.c")),
                    StandardCharsets.UTF_8);
        } finally {
            context.Branch = kept;
        }
    }

    public static void testRebasesTakeTheVersionsTheirSourceNames() throws Exception {
        VLMXContext context = new VLMXContext("Main", "Main");
        Check.equal(0, VLMXAPI.connect("127.0.0.1", PORT, "alice", "secret", context).result,
                "connect");
        try {
            // a.c: version 2 labelled R2, 3 before a moment, 4 in the snapshot branch, 5 the
            // newest; dev and dev2 hold version 1.
            for (String branch : new String[] {"dev", "dev2"}) {
                ok(VLMXAPI.createBranch(context, "Main", branch, null, eVLMXBranchType.WORKSPACE,
                        false), "createBranch " + branch);
            }
            checkIn(context, "a2\n");
            ok(VLMXAPI.createlabel(context, "R2", null, false, false), "createlabel R2");
            ok(VLMXAPI.addFileToLabel(context, "Main/src", "a.c", "R2", null, 2), "R2 on 2");
            checkIn(context, "a3\n");
            VLMXFilePropertiesResult props = VLMXAPI.fileProperties(context, "Main/src", "a.c");
            ok(props, "fileProperties");
            Date afterThree = new Date(props.Props.lastCheckedIn.getTime() + 30_000L);
            checkIn(context, "a4\n");
            ok(VLMXAPI.createBranch(context, "Main", "snap", null, eVLMXBranchType.SNAPSHOT,
                    false), "createBranch of the snapshot");
            checkIn(context, "a5\n");

            context.Branch = "dev";
            ok(VLMXAPI.rebaseFileFromTimestamp(context, "Main/src", "a.c", afterThree, null,
                    false, false, null), "rebaseFileFromTimestamp");
            Check.equal("3: a3\n", held(context, "dev", null), "the version of that moment");
            ok(VLMXAPI.rebaseFileFromSnapshot(context, "Main/src", "a.c", "snap", null, false,
                    false, "RS"), "rebaseFileFromSnapshot");
            Check.equal("4: a4\n", held(context, "dev", null), "the snapshot's version");
            Check.equal("4: a4\n", held(context, "dev", "RS"), "with the label to apply");

            context.Branch = "dev2";
            ok(VLMXAPI.rebaseBranchFromlabel(context, "R2", null, null, false, false),
                    "rebaseBranchFromlabel");
            Check.equal("2: a2\n", held(context, "dev2", null), "the labelled version");
            ok(VLMXAPI.rebaseBranchFromSnapshot(context, "snap", null, "RB", false, false),
                    "rebaseBranchFromSnapshot");
            Check.equal("4: a4\n", held(context, "dev2", null), "the snapshot's version");
            Check.equal("4: a4\n", held(context, "dev2", "RB"), "with the label to apply");
            Check.equal("5: a5\n", held(context, "Main", null), "the parent keeps its newest");
        } finally {
            VLMXAPI.disconnect(context);
        }
    }
}
