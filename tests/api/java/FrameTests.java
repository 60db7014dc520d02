import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXBranch;
import com.orvanta.divarivedaz.api.VLMXChangelist;
import com.orvanta.divarivedaz.api.VLMXContext;
import com.orvanta.divarivedaz.api.VLMXFile;
import com.orvanta.divarivedaz.api.VLMXFileHistoryItem;
import com.orvanta.divarivedaz.api.VLMXGetFileResult;
import com.orvanta.divarivedaz.api.VLMXResult;
import com.orvanta.divarivedaz.api.VLMXSearchFileResult;
import com.orvanta.divarivedaz.api.VLMXShareInfo;
import java.util.Arrays;
import java.util.Date;

/** What the frame pieces make of C records and Java arguments (through JavaFrameProbe). */
public final class FrameTests {
    private static final String PACKAGE = "com/orvanta/divarivedaz/api/";

    private FrameTests() {}

    public static void testFileArrays() {
        VLMXSearchFileResult r = JavaFrameProbe.files(0);
        Check.equal(0, r.result, "code");
        Check.equal(3, r.numOfFiles, "count");
        Check.equal(3, r.files.length, "array length");
        VLMXFile f = r.files[0];
        Check.equal("main", f.branch, "branch");
        Check.equal("/repo/\u00fc", f.repository, "repository");
        Check.equal("a\ud83d\ude00.txt", f.name, "a name beyond the BMP");
        Check.equal("Review", f.state, "state");
        Check.equal(7, f.version, "version");
        Check.equal(1234, f.size, "size");
        Check.equal(true, f.bIsShared, "shared");
        Check.equal(new Date(1700000000L * 1000), f.lastModified, "modified");
        Check.equal(new Date(4294967295L * 1000), f.lastCheckedIn, "the no-date mark as it is");
        Check.equal(VLMXAPI.eFileType.UTF8_TEXT, f.fileType, "file type");
        Check.equal(VLMXAPI.eExpandKeywordsType.ON, f.expandKeywords, "keywords");
        Check.equal(null, r.files[1], "a NULL element stays null");
        VLMXFile empty = r.files[2];
        Check.isTrue(empty != null, "a record with values without constants is still built");
        Check.equal(null, empty.name, "NULL text");
        Check.equal(null, empty.fileType, "file type without a constant");
        Check.equal(null, empty.expandKeywords, "negative value");
        Check.equal(new Date(0), empty.lastModified, "zero time");

        VLMXSearchFileResult failed = JavaFrameProbe.files(1);
        Check.equal(0, failed.files.length, "a failed call gives an empty array");
        Check.equal(0, failed.numOfFiles, "and count 0");
        Check.equal(null, JavaFrameProbe.files(2), "a NULL list with elements gives no result");
        VLMXSearchFileResult many = JavaFrameProbe.files(3);
        Check.equal(500, many.files.length, "a long list");
        Check.equal("a\ud83d\ude00.txt", many.files[499].name, "its last file");
    }

    public static void testNestedAndOtherRecords() {
        VLMXChangelist c = JavaFrameProbe.changelists().list[0];
        Check.equal("fix \u20ac", c.name, "name");
        Check.equal(-2, c.changeListID, "an unsigned id as Java's int");
        Check.equal(new Date(86400000L), c.createdTimestamp, "timestamp");
        Check.equal("alice", c.user, "user");
        Check.equal(null, c.branchName, "NULL branch");
        Check.equal(3, c.numOfFiles, "file count");
        Check.equal(3, c.files.length, "files");
        Check.equal("a.c", c.files[0].name, "first file");
        Check.equal(4, c.files[0].version, "its version");
        Check.equal("Check In", c.files[0].action, "its action");
        Check.equal(null, c.files[1], "a NULL file");
        Check.equal("b.c", c.files[2].name, "last file");

        VLMXBranch[] b = JavaFrameProbe.branches().branches;
        Check.equal(VLMXAPI.eVLMXBranchType.MAINLINE, b[0].branchType, "branch type");
        Check.equal(Arrays.asList(true, true, false, true, false, false, null),
                Arrays.asList(b[0].bIsMainline, b[0].bActive, b[0].bCacheOnDemand, b[0].bFrozen,
                        b[0].bHidden, b[0].bIsRemoved, b[0].owner), "mainline flags");
        Check.equal(Arrays.asList(false, true, true, true, "bob"),
                Arrays.asList(b[1].bIsMainline, b[1].bCacheOnDemand, b[1].bHidden,
                        b[1].bIsRemoved, b[1].owner), "workspace");
        Check.equal(VLMXAPI.eVLMXBranchType.WORKSPACE, b[1].branchType, "type 0");

        var label = JavaFrameProbe.labels().labels[0];
        Check.equal(Arrays.asList("v1", "first", true, false, new Date(-1000)),
                Arrays.asList(label.name, label.description, label.bIsGlobal, label.bIsHidden,
                        label.datetimeCreated), "label");
        var repo = JavaFrameProbe.repos().repos[0];
        Check.equal(Arrays.asList(10, 1, -1, 2, "main", "/r", null),
                Arrays.asList(repo.totalFiles, repo.removedFiles, repo.totalSubrepositories,
                        repo.removedSubrepositories, repo.branch, repo.repository, repo.comment),
                "repository");
        var checkout = JavaFrameProbe.checkouts().checkoutInfo[0];
        Check.equal(Arrays.asList(3, true, "dave", "/home/dave/w", "pc", null, new Date(1000)),
                Arrays.asList(checkout.version, checkout.bExclusive, checkout.username,
                        checkout.location, checkout.computer, checkout.comments,
                        checkout.checkoutTime), "check-out");

        VLMXShareInfo share = JavaFrameProbe.shareInfo();
        Check.equal(Arrays.asList(false, 3, "/base/a.c"),
                Arrays.asList(share.bIsBase, share.numOfSharedFiles, share.baseShare), "share");
        Check.equal(Arrays.asList("/x/a.c", "", "/z/a.c"), Arrays.asList(share.sharedFiles),
                "a NULL shared file reads as an empty string");
    }

    public static void testHistoryActionsByPosition() {
        VLMXFileHistoryItem[] items = JavaFrameProbe.history().historyItems;
        Check.equal(4, items.length, "items");
        Check.equal(VLMXAPI.eFileAction.UNUSED_7, items[0].action, "position 7");
        Check.equal(null, items[1].action, "one past the last constant");
        Check.equal(null, items[2].action, "a negative value");
        Check.equal(VLMXAPI.eFileAction.PROMOTE_TO_BRANCH, items[3].action, "value 12");
        Check.equal("dev", items[3].actionBranch, "action branch");
        Check.equal(-1, items[0].actionVersion, "0xFFFFFFFF as Java's int");
        Check.equal(2, items[1].version, "version");
        Check.equal(VLMXAPI.eFileAction.UNLABEL, VLMXAPI.eFileAction.values()[32], "last value");
    }

    public static void testResultObjects() {
        VLMXResult r = JavaFrameProbe.result(PACKAGE + "VLMXGetLabelsResult", -105);
        Check.equal(-105, r.result, "code");
        Check.equal(null, JavaFrameProbe.result(PACKAGE + "NoSuchResult", 0), "missing class");
        Check.equal(null, JavaFrameProbe.result("java/lang/Object", 0), "no result field");
    }

    public static void testDates() {
        Check.equal(0L, JavaFrameProbe.seconds(new Date(-500)), "1969-12-31 23:59:59.500");
        Check.equal(-1L, JavaFrameProbe.seconds(new Date(-1000)), "a second before 1970");
        Check.equal(2209075200L, JavaFrameProbe.seconds(new Date(2209075200000L)),
                "2040 keeps its sign");
        Check.equal(Long.MIN_VALUE, JavaFrameProbe.seconds(null), "null date");
        Check.equal(Long.MIN_VALUE, JavaFrameProbe.seconds("not a date"), "no getTime");
        Check.equal(new Date(2209075200000L), JavaFrameProbe.date(2209075200L), "out");
        Check.equal(new Date(Long.MAX_VALUE), JavaFrameProbe.date(Long.MAX_VALUE),
                "beyond any calendar: the last moment a Date holds");
    }

    public static void testEnumerations() {
        String type = PACKAGE + "VLMXAPI$eTimestampType";
        Check.equal(VLMXAPI.eTimestampType.CHECKIN_TIME, JavaFrameProbe.constant(type, 2), "2");
        Check.equal(null, JavaFrameProbe.constant(type, 3), "past the end");
        Check.equal(null, JavaFrameProbe.constant(PACKAGE + "NoSuchEnum", 0), "no such class");
        Check.equal(1, JavaFrameProbe.ordinal(VLMXAPI.eFileType.AUTO_DETECT, true), "ordinal");
        Check.equal(Integer.MIN_VALUE, JavaFrameProbe.ordinal(null, false), "null constant");
        Check.equal(Integer.MIN_VALUE, JavaFrameProbe.ordinal("text", false), "no ordinal()");
    }

    /** A context of another class, without the int field cookie. */
    static final class ContextWithoutCookie {
        public String Mainline = "Main";
    }

    public static void testFrameOfAnOperation() {
        VLMXContext context = new VLMXContext("Haupt\ud83d\ude00", null);
        context.cookie = 41;
        VLMXGetFileResult r = JavaFrameProbe.run(context, VLMXAPI.eTimestampType.MODIFICATION_TIME,
                new Date(), "t");
        Check.equal(9, r.result, "the mainline reaches C whole: 5 + 4 bytes");
        Check.equal(1, r.version, "the type's position");
        Check.equal(42, context.cookie, "the cookie the C side left");
        Check.equal("Haupt\ud83d\ude00", context.Mainline, "mainline written back");
        Check.equal(null, context.Branch, "a null branch stays null");

        // Each refusal leaves a detail of its own, naming what it refused.
        Object[][] failing = {
            {null, new Date(), "t", "type parameter not defined."},
            {"not an enumeration", new Date(), "t", "type parameter not valid."},
            {VLMXAPI.eTimestampType.CURRENT_TIME, null, "t", "date parameter not defined."},
            {VLMXAPI.eTimestampType.CURRENT_TIME, "not a date", "t", "date parameter not valid."},
            {VLMXAPI.eTimestampType.CURRENT_TIME, new Date(), "a\u0000",
                "text parameter not valid: it holds U+0000."},
        };
        for (Object[] c : failing) {
            VLMXGetFileResult f = JavaFrameProbe.run(context, c[0], c[1], (String) c[2]);
            Check.equal(-100, f.result, "a failed conversion: " + Arrays.toString(c));
            Check.equal(42, context.cookie, "no call, the context untouched");
            Check.equal("Invalid parameter. : [" + c[3] + "]", JavaFrameProbe.lastError(-100),
                    "the detail of " + Arrays.toString(c));
        }
        Check.equal(-1, JavaFrameProbe.run(new VLMXContext(), VLMXAPI.eTimestampType.CURRENT_TIME,
                new Date(), null).result, "a null mainline reaches C as NULL");
        Check.equal(-101, JavaFrameProbe.run(null, null, null, null).result, "null context");
        Check.equal("Context not intialized.", JavaFrameProbe.lastError(-101), "its detail");
        Check.equal(-100, JavaFrameProbe.run(new ContextWithoutCookie(),
                VLMXAPI.eTimestampType.CURRENT_TIME, new Date(), "t").result, "no cookie field");
        Check.equal("Invalid parameter. : [Context parameter not valid: it has no int field "
                + "cookie.]", JavaFrameProbe.lastError(-100), "its detail");
        VLMXContext badName = new VLMXContext("a\u0000b", null);
        Check.equal(-100, JavaFrameProbe.run(badName, VLMXAPI.eTimestampType.CURRENT_TIME,
                new Date(), "t").result, "a mainline that cannot cross");
    }

    public static void testListOperationThatFailsGivesEmptyArray() {
        var r = JavaFrameProbe.runList(new VLMXContext(), "v2");
        Check.equal(Arrays.asList(0, 1, 1, "v2"),
                Arrays.asList(r.result, r.numOfLabels, r.labels.length, r.labels[0].name), "ok");
        Object[] contexts = {new VLMXContext(), null};
        for (Object context : contexts) {
            var failed = JavaFrameProbe.runList(context, "v\u0000");
            Check.equal(context == null ? -101 : -100, failed.result, "code");
            Check.equal(0, failed.numOfLabels, "count");
            Check.equal(0, failed.labels.length, "an empty array, not null");
        }
    }

    public static void testConnectFrame() {
        VLMXContext context = new VLMXContext("M", "B");
        context.cookie = 55;
        Check.equal(0, JavaFrameProbe.runConnect(context).result, "connect always hands cookie 0");
        Check.equal(0, context.cookie, "and writes it back");
        Check.equal(0, JavaFrameProbe.runConnect(new ContextWithoutCookie()).result,
                "connect goes on without a cookie field");
        Check.equal(-101, JavaFrameProbe.runConnect(null).result, "null context");
    }

    /** An option object with every field the probe's option table reads. */
    static final class FullOptions {
        public String label = "L\u00e9";
        public boolean bFlag = true;
        public int number = -3;
        public VLMXAPI.eFileType fileType = VLMXAPI.eFileType.TEXT;
        public VLMXAPI.eTimestampType timestampType = VLMXAPI.eTimestampType.CHECKIN_TIME;
    }

    /** Fields missing, of another type or null. */
    static final class PartialOptions {
        public long number = 5;
        public VLMXAPI.eFileType fileType = null;
        public VLMXAPI.eTimestampType timestampType = VLMXAPI.eTimestampType.MODIFICATION_TIME;
    }

    public static void testOptionObjects() {
        Check.equal("label=L\u00e9 flag=1 number=4294967293 fileType=2 timestampType=2 all",
                JavaFrameProbe.options(new FullOptions()), "every field read");
        Check.equal("label=(null) flag=0 number=0 fileType=0 timestampType=1 partial",
                JavaFrameProbe.options(new PartialOptions()), "fields that cannot be read stay 0");
        Check.equal("null", JavaFrameProbe.options(null), "a null option object");
    }
}
