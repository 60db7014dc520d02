import com.orvanta.divarivedaz.api.AddOptions;
import com.orvanta.divarivedaz.api.CheckinOptions;
import com.orvanta.divarivedaz.api.CheckoutOptions;
import com.orvanta.divarivedaz.api.VLMXAPI;
import com.orvanta.divarivedaz.api.VLMXAPI.eTimestampType;
import com.orvanta.divarivedaz.api.VLMXAPI.eEmailType;
import com.orvanta.divarivedaz.api.VLMXAPI.eFileAction;
import com.orvanta.divarivedaz.api.VLMXAPI.eVLMXBranchType;
import com.orvanta.divarivedaz.api.VLMXBranch;
import com.orvanta.divarivedaz.api.VLMXChangelist;
import com.orvanta.divarivedaz.api.VLMXCreateChangelistResult;
import com.orvanta.divarivedaz.api.VLMXFile;
import com.orvanta.divarivedaz.api.VLMXFileCheckoutInfoResult;
import com.orvanta.divarivedaz.api.VLMXFileHistoryItem;
import com.orvanta.divarivedaz.api.VLMXFileHistoryResult;
import com.orvanta.divarivedaz.api.VLMXFilePropertiesResult;
import com.orvanta.divarivedaz.api.VLMXFileShareInfoResult;
import com.orvanta.divarivedaz.api.VLMXGetBranchesResult;
import com.orvanta.divarivedaz.api.VLMXGetChangelistsResult;
import com.orvanta.divarivedaz.api.VLMXGetMainlinesResult;
import com.orvanta.divarivedaz.api.VLMXRepoListResult;
import com.orvanta.divarivedaz.api.VLMXRepoPropertiesResult;
import com.orvanta.divarivedaz.api.VLMXSearchFileResult;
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
import java.util.Arrays;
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

    private static java.util.List<String> names(VLMXSearchFileResult files) {
        java.util.List<String> list = new java.util.ArrayList<>();
        for (VLMXFile f : files.files) list.add(f.name);
        return list;
    }

    private static void ok(VLMXResult r, String what) {
        Check.isTrue(r != null, what + ": a result object");
        Check.equal(0, r.result, what + " (" + VLMXAPI.getLastError(r.result) + ")");
    }

    public static void testWalkThroughTheOperations() throws Exception {
        Path work = Scratch.directory("vlmx-java-walk");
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

            Path again = Scratch.directory("vlmx-java-again");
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
            Path tree = Scratch.directory("vlmx-java-tree");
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

            // History: the check-in with its wide comment, by versions and by days.
            VLMXFileHistoryResult history = VLMXAPI.fileHistory(context, "Main/src", "a.c",
                    false, false, eFileAction.ALL_ACTIONS);
            ok(history, "fileHistory");
            Check.equal(history.historyItems.length, history.numOfHistoryItems, "count");
            VLMXFileHistoryItem checkedIn = null;
            for (VLMXFileHistoryItem item : history.historyItems) {
                if (item.action == eFileAction.CHECK_IN && item.version == 2) checkedIn = item;
            }
            Check.isTrue(checkedIn != null, "the check-in is in the history: "
                    + Arrays.toString(history.historyItems));
            Check.equal(WIDE_COMMENT, checkedIn.comment, "its comment");
            Check.equal("alice", checkedIn.username, "its user");
            Check.isTrue(checkedIn.date != null && checkedIn.date.getTime() > 0, "its date");
            VLMXFileHistoryResult byVersion = VLMXAPI.fileHistoryByVersion(context, "Main/src",
                    "a.c", false, false, eFileAction.CHECK_IN, 2, 2);
            ok(byVersion, "fileHistoryByVersion");
            Check.equal(1, byVersion.numOfHistoryItems, "the one check-in of version 2");
            VLMXFileHistoryResult byDays = VLMXAPI.fileHistoryByDaterange(context, "Main/src",
                    "a.c", false, false, eFileAction.ALL_ACTIONS, BEFORE_1970, AFTER_2038);
            Check.equal(-100, byDays.result, "a start before 1970 is refused by the library");
            Check.equal("Invalid parameter. : [Start time parameter not valid.]",
                    VLMXAPI.getLastError(-100), "and named");
            Check.equal(0, byDays.historyItems.length, "with an empty array");
            byDays = VLMXAPI.fileHistoryByDaterange(context, "Main/src", "a.c", false, false,
                    eFileAction.ALL_ACTIONS, new Date(0), AFTER_2038);
            ok(byDays, "fileHistoryByDaterange to after 2038");
            Check.equal(history.numOfHistoryItems, byDays.numOfHistoryItems, "every event");

            // Properties of the file, a file that is not there, and the repository.
            VLMXFilePropertiesResult props = VLMXAPI.fileProperties(context, "Main/src", "a.c");
            ok(props, "fileProperties");
            Check.equal("a.c", props.Props.name, "name");
            Check.equal(2, props.Props.version, "version");
            Check.equal(11, props.Props.size, "size");
            VLMXFilePropertiesResult none = VLMXAPI.fileProperties(context, "Main/src", "no.c");
            Check.isTrue(none.result != 0, "a missing file fails: " + none.result);
            Check.isTrue(none.Props != null, "a record even so");
            Check.equal(null, none.Props.name, "with null texts");
            Check.equal(0, none.Props.version, "and version 0");
            VLMXRepoPropertiesResult repo = VLMXAPI.repoProperties(context, "Main/src");
            ok(repo, "repoProperties");
            Check.isTrue(repo.props != null, "a repository record");
            Check.equal(0, repo.props.removedFiles, "no removed files");

            // Listing and searches.
            VLMXSearchFileResult files = VLMXAPI.listFilesInRepo(context, "Main/src");
            ok(files, "listFilesInRepo");
            Check.equal(2, files.numOfFiles, "two files");
            Check.isTrue(names(files).contains(WIDE_NAME), "the wide name: " + names(files));
            VLMXRepoListResult subrepos = VLMXAPI.listSubrepos(context, "Main");
            ok(subrepos, "listSubrepos");
            Check.equal(1, subrepos.numOfRepos, "one sub-repository");
            Check.isTrue(subrepos.repos[0].repository.endsWith("src"),
                    "it is src: " + subrepos.repos[0].repository);
            files = VLMXAPI.searchFilesByName(context, "*.txt");
            ok(files, "searchFilesByName");
            Check.equal(Arrays.asList(WIDE_NAME), names(files), "the .txt file");
            files = VLMXAPI.searchFilesByRegex(context, "^a\\.c$");
            ok(files, "searchFilesByRegex");
            Check.equal(Arrays.asList("a.c"), names(files), "a.c by expression");
            ok(VLMXAPI.addFileToLabel(context, "Main/src", "a.c", "L\ud83d\ude00", null, 2),
                    "addFileToLabel again");
            files = VLMXAPI.searchFilesByLabel(context, "L\ud83d\ude00");
            ok(files, "searchFilesByLabel");
            Check.equal(Arrays.asList("a.c"), names(files), "the labelled file");
            VLMXGetMainlinesResult mainlines = VLMXAPI.getMainlines(context);
            ok(mainlines, "getMainlines");
            Check.equal(Arrays.asList("Main"), Arrays.asList(mainlines.Mainlines), "mainlines");
            Check.equal(1, mainlines.numOfMainlines, "count");

            // Check-out information, the search by user, and undoing the check-out.
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), WIDE_COMMENT, null,
                    0), "checkout without options");
            VLMXFileCheckoutInfoResult checkouts =
                    VLMXAPI.fileCheckoutInfo(context, "Main/src", "a.c");
            ok(checkouts, "fileCheckoutInfo");
            Check.equal(1, checkouts.numOfCheckouts, "one check-out");
            Check.equal("alice", checkouts.checkoutInfo[0].username, "by alice");
            files = VLMXAPI.searchFilesByCheckoutUser(context, "alice");
            ok(files, "searchFilesByCheckoutUser");
            Check.equal(Arrays.asList("a.c"), names(files), "alice's check-out");
            ok(VLMXAPI.undoCheckout(context, "Main/src", "a.c"), "undoCheckout");
            checkouts = VLMXAPI.fileCheckoutInfo(context, "Main/src", "a.c");
            ok(checkouts, "fileCheckoutInfo after the undo");
            Check.equal(0, checkouts.numOfCheckouts, "no check-out");
            Check.equal(0, checkouts.checkoutInfo.length, "an empty array");

            // A branch: made, listed, changed, promoted, rebased, renamed, removed, restored.
            ok(VLMXAPI.createBranch(context, "Main", "D\u00e9v", WIDE_COMMENT,
                    eVLMXBranchType.WORKSPACE, false), "createBranch");
            VLMXGetBranchesResult branches = VLMXAPI.getBranches(context, false);
            ok(branches, "getBranches");
            Check.equal(branches.branches.length, branches.numOfBranches, "count");
            VLMXBranch dev = null;
            for (VLMXBranch b : branches.branches) {
                if ("D\u00e9v".equals(b.name)) dev = b;
            }
            Check.isTrue(dev != null, "the new branch is a child of Main");
            Check.equal(eVLMXBranchType.WORKSPACE, dev.branchType, "a workspace");
            context.Branch = "D\u00e9v";
            Path devWork = Scratch.directory("vlmx-java-dev");
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", devWork.toString(), null, null, 0),
                    "checkout on the branch");
            File devFile = devWork.resolve("a.c").toFile();
            devFile.setWritable(true);
            Files.write(devFile.toPath(), "int a = 3;\n".getBytes(StandardCharsets.UTF_8));
            devFile.setLastModified(System.currentTimeMillis() - 3600_000L);
            ok(VLMXAPI.checkin(context, "Main/src", devFile.getPath(), "dev", null, 0),
                    "checkin on the branch");
            ok(VLMXAPI.promoteBranch(context, null, WIDE_COMMENT, false, false), "promoteBranch");
            ok(VLMXAPI.rebaseBranch(context, WIDE_COMMENT, null, false, false), "rebaseBranch");
            ok(VLMXAPI.renameBranch(context, "D\u00e9v2", null), "renameBranch");
            Check.equal("D\u00e9v", context.Branch, "the context keeps its branch");
            context.Branch = "D\u00e9v2";
            ok(VLMXAPI.removeBranch(context, null, false, null), "removeBranch");
            ok(VLMXAPI.restoreBranch(context, null, null), "restoreBranch");
            // Branches from a moment after 2038 and from a label; their file-level promote and
            // rebase.
            context.Branch = "Main";
            ok(VLMXAPI.createBranchFromTimestamp(context, "Main", "T\u00e9", AFTER_2038, false,
                    WIDE_COMMENT, eVLMXBranchType.WORKSPACE, false),
                    "createBranchFromTimestamp after 2038");
            ok(VLMXAPI.createBranchFromLabel(context, "Main", "L\u00e9", "L\ud83d\ude00", false,
                    null, eVLMXBranchType.WORKSPACE, false), "createBranchFromLabel");
            context.Branch = "T\u00e9";
            ok(VLMXAPI.rebaseBranchFromTimestamp(context, AFTER_2038, null, null, false, false),
                    "rebaseBranchFromTimestamp after 2038");
            ok(VLMXAPI.rebaseFile(context, "Main/src", "a.c", null, false, false, null),
                    "rebaseFile");
            ok(VLMXAPI.rebaseFileFromLabel(context, "Main/src", "a.c", "L\ud83d\ude00", null,
                    false, false, null), "rebaseFileFromLabel");
            ok(VLMXAPI.promoteFile(context, "Main/src", "a.c", null, WIDE_COMMENT, false, false),
                    "promoteFile");
            ok(VLMXAPI.promoteRepository(context, "Main/src", null, null, true, false, false),
                    "promoteRepository");
            context.Branch = "Main";
            Path promoted = Scratch.directory("vlmx-java-promoted");
            got = VLMXAPI.getFile(context, "Main/src", "a.c", promoted.toString(),
                    eTimestampType.CURRENT_TIME, 0, false);
            ok(got, "getFile of the promoted version");
            Check.equal("int a = 3;\n", read(promoted.resolve("a.c")), "the branch's change");

            // Sharing into a new repository, its state, breaking it; a rollback.
            ok(VLMXAPI.createRepo(context, "Main", "app", WIDE_COMMENT, 0), "createRepo");
            ok(VLMXAPI.shareFile(context, "Main/src", "a.c", "Main/app", WIDE_COMMENT),
                    "shareFile");
            VLMXFileShareInfoResult share = VLMXAPI.fileShareInfo(context, "Main/src", "a.c");
            ok(share, "fileShareInfo");
            Check.isTrue(share.shareInfo != null, "a share record");
            Check.equal(share.shareInfo.sharedFiles.length, share.shareInfo.numOfSharedFiles,
                    "shared files and their count");
            VLMXSearchFileResult shared = VLMXAPI.listFilesInRepo(context, "Main/app");
            ok(shared, "listFilesInRepo of the share's destination");
            Check.equal(Arrays.asList("a.c"), names(shared), "the shared file is there");
            ok(VLMXAPI.breakShare(context, "Main/app", "a.c", WIDE_COMMENT), "breakShare");
            ok(VLMXAPI.createRepo(context, "Main", "lib", null, 0), "createRepo lib");
            ok(VLMXAPI.shareRepository(context, "Main/src", "Main/lib", null, false),
                    "shareRepository");
            ok(VLMXAPI.breakShareByRepo(context, "Main/lib", null, false), "breakShareByRepo");
            ok(VLMXAPI.rollbackFile(context, "Main/src", "a.c", WIDE_COMMENT, 1), "rollbackFile");
            got = VLMXAPI.getFile(context, "Main/src", "a.c", promoted.toString(),
                    eTimestampType.CURRENT_TIME, 0, false);
            ok(got, "getFile after the rollback");
            Check.equal("int a = 1;\n", read(promoted.resolve("a.c")), "version 1's content");

            // Users.
            ok(VLMXAPI.addUser(context, "j\u00f6e", "pw\ud83d\ude00", "J\u00f6", "Doe", null,
                    null, eEmailType.INTERNET, "joe@example.org", null, null, WIDE_COMMENT),
                    "addUser");
            Check.equal(86, VLMXAPI.retrieveUser(context, "alice").result,
                    "retrieveUser of a user of the server");

            // The structure of files and repositories.
            ok(VLMXAPI.renameFile(context, "Main/src", WIDE_NAME, "b\u00e9.txt", WIDE_COMMENT,
                    0), "renameFile");
            ok(VLMXAPI.deleteFile(context, "Main/src", "b\u00e9.txt", null, false, 0),
                    "deleteFile");
            ok(VLMXAPI.restoreFile(context, "Main/src", "b\u00e9.txt", null), "restoreFile");
            ok(VLMXAPI.renameRepo(context, "Main/app", "app\u00e9", null, 0), "renameRepo");
            ok(VLMXAPI.deleteRepo(context, "Main/app\u00e9", null, false, true, 0), "deleteRepo");
            ok(VLMXAPI.restoreRepo(context, "Main/app\u00e9", null, true), "restoreRepo");

            // Adding a file and a directory.
            Path adds = Scratch.directory("vlmx-java-add");
            Path added = adds.resolve("n\u00e9w\ud83d\ude00.c");
            Files.write(added, "int n;\n".getBytes(StandardCharsets.UTF_8));
            // The default options (file type UNKNOWN, sent to the server as it is) add a file.
            AddOptions addOptions = new AddOptions();
            addOptions.label = "A\u00e9";
            ok(VLMXAPI.addFile(context, "Main/app\u00e9", added.toString(), WIDE_COMMENT,
                    addOptions, 0), "addFile");
            Check.isTrue(VLMXAPI.addFile(context, "Main/app\u00e9", added.toString(), null, null,
                    0).result > 0, "adding it again fails");
            Files.createDirectories(adds.resolve("tree/sub"));
            Files.write(adds.resolve("tree/sub/t.c"), "t\n".getBytes(StandardCharsets.UTF_8));
            ok(VLMXAPI.addDirectory(context, "Main/app\u00e9", adds.resolve("tree").toString(),
                    null, true, 0), "addDirectory");
            VLMXSearchFileResult addedFiles = VLMXAPI.listFilesInRepo(context,
                    "Main/app\u00e9/tree/sub");
            ok(addedFiles, "listFilesInRepo of the added directory");
            Check.equal(Arrays.asList("t.c"), names(addedFiles), "the added tree's file");

            // A changelist with a check-out recorded in it.
            VLMXCreateChangelistResult created = VLMXAPI.createChangelist(context, "fix \u00e9");
            ok(created, "createChangelist");
            Check.isTrue(created.changeListID != 0, "an id: " + created.changeListID);
            Check.equal(0, VLMXAPI.createChangelist(context, "fix \u00e9").changeListID,
                    "a failed creation answers id 0");
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), null, null,
                    created.changeListID), "checkout into the changelist");
            VLMXGetChangelistsResult pending = VLMXAPI.getPendingChangelists(context);
            ok(pending, "getPendingChangelists");
            Check.equal(1, pending.numOfChangelists, "one pending changelist");
            VLMXChangelist list = pending.list[0];
            Check.equal(created.changeListID, list.changeListID, "its id");
            Check.equal("fix \u00e9", list.name, "its name");
            Check.equal("alice", list.user, "its user");
            Check.equal(1, list.numOfFiles, "one file");
            Check.equal("a.c", list.files[0].name, "the checked-out file");
            Check.equal(1, VLMXAPI.getPendingChangelistsForUser(context, "alice")
                    .numOfChangelists, "alice's pending changelists");
            VLMXGetChangelistsResult committed = VLMXAPI.getCommittedChangelists(context, 0);
            ok(committed, "getCommittedChangelists page 0");
            Check.equal(0, committed.numOfChangelists, "none committed");
            Check.equal(0, committed.list.length, "an empty array");
            ok(VLMXAPI.getCommitedChangelistsForUser(context, "alice", 1),
                    "getCommitedChangelistsForUser");
            ok(VLMXAPI.undoCheckout(context, "Main/src", "a.c"), "undoCheckout");

            // A changelist committed: the check-out recorded in it becomes a new version.
            VLMXCreateChangelistResult shipped = VLMXAPI.createChangelist(context, "ship");
            ok(shipped, "createChangelist ship");
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), null, null,
                    shipped.changeListID), "checkout into ship");
            Files.write(work.resolve("a.c"), "int a = 7;\n".getBytes(StandardCharsets.UTF_8));
            ok(VLMXAPI.commitChangelist(context, shipped.changeListID), "commitChangelist");
            VLMXGetChangelistsResult done = VLMXAPI.getCommittedChangelists(context, 1);
            ok(done, "getCommittedChangelists after the commit");
            Check.equal(1, done.numOfChangelists, "one committed");
            Check.equal(shipped.changeListID, done.list[0].changeListID, "the committed id");
            Check.isTrue(VLMXAPI.commitChangelist(context, shipped.changeListID).result != 0,
                    "a committed changelist is not committed again");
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

    // The context with another session's cookie.
    private static VLMXContext staleCookie(VLMXContext context) {
        if (context == null) return null;
        VLMXContext other = new VLMXContext(context.Mainline, context.Branch);
        other.cookie = context.cookie + 1;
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
            new Case("fileHistory null action", -100,
                c -> VLMXAPI.fileHistory(c, "Main/src", "a.c", false, false, null)),
            new Case("fileHistoryByDaterange null end", -100,
                c -> VLMXAPI.fileHistoryByDaterange(c, "Main/src", "a.c", false, false,
                        eFileAction.ALL_ACTIONS, AFTER_2038, null)),
            new Case("fileHistoryByVersion the unused action 7", -100,
                c -> VLMXAPI.fileHistoryByVersion(c, "Main/src", "a.c", false, false,
                        eFileAction.UNUSED_7, 1, 2)),
            new Case("fileProperties null file", -100,
                c -> VLMXAPI.fileProperties(c, "Main/src", null)),
            new Case("fileCheckoutInfo null file", -100,
                c -> VLMXAPI.fileCheckoutInfo(c, "Main/src", null)),
            new Case("fileShareInfo null file", -100,
                c -> VLMXAPI.fileShareInfo(c, "Main/src", null)),
            new Case("repoProperties null repository", -100,
                c -> VLMXAPI.repoProperties(c, null)),
            new Case("listFilesInRepo null repository", -100,
                c -> VLMXAPI.listFilesInRepo(c, null)),
            new Case("listSubrepos null repository", -100, c -> VLMXAPI.listSubrepos(c, null)),
            new Case("searchFilesByName null name", -100,
                c -> VLMXAPI.searchFilesByName(c, null)),
            new Case("searchFilesByRegex a pattern that does not compile", -100,
                c -> VLMXAPI.searchFilesByRegex(c, "a(")),
            new Case("searchFilesByCheckoutUser empty user", -100,
                c -> VLMXAPI.searchFilesByCheckoutUser(c, "")),
            new Case("searchFilesByLabel null label", -100,
                c -> VLMXAPI.searchFilesByLabel(c, null)),
            new Case("getMainlines stale cookie", -104,
                c -> VLMXAPI.getMainlines(staleCookie(c))),
            new Case("getBranches stale cookie", -104,
                c -> VLMXAPI.getBranches(staleCookie(c), false)),
            new Case("createBranch null type", -100,
                c -> VLMXAPI.createBranch(c, "Main", "X", null, null, false)),
            new Case("createBranchFromTimestamp null date", -100,
                c -> VLMXAPI.createBranchFromTimestamp(c, "Main", "X", null, false, null,
                        eVLMXBranchType.WORKSPACE, false)),
            new Case("createBranchFromLabel null label", -100,
                c -> VLMXAPI.createBranchFromLabel(c, "Main", "X", null, false, null,
                        eVLMXBranchType.WORKSPACE, false)),
            new Case("renameBranch null name", -100, c -> VLMXAPI.renameBranch(c, null, null)),
            new Case("removeBranch stale cookie", -104,
                c -> VLMXAPI.removeBranch(staleCookie(c), null, false, null)),
            new Case("restoreBranch stale cookie", -104,
                c -> VLMXAPI.restoreBranch(staleCookie(c), null, null)),
            new Case("promoteBranch stale cookie", -104,
                c -> VLMXAPI.promoteBranch(staleCookie(c), null, null, false, false)),
            new Case("promoteFile null file", -100,
                c -> VLMXAPI.promoteFile(c, "Main/src", null, null, null, false, false)),
            new Case("promoteRepository null repository", -100,
                c -> VLMXAPI.promoteRepository(c, null, null, null, false, false, false)),
            new Case("rebaseBranch stale cookie", -104,
                c -> VLMXAPI.rebaseBranch(staleCookie(c), null, null, false, false)),
            new Case("rebaseBranchFromTimestamp null date", -100,
                c -> VLMXAPI.rebaseBranchFromTimestamp(c, null, null, null, false, false)),
            new Case("rebaseBranchFromlabel null label", -100,
                c -> VLMXAPI.rebaseBranchFromlabel(c, null, null, null, false, false)),
            new Case("rebaseBranchFromSnapshot null snapshot", -100,
                c -> VLMXAPI.rebaseBranchFromSnapshot(c, null, null, null, false, false)),
            new Case("rebaseFile null file", -100,
                c -> VLMXAPI.rebaseFile(c, "Main/src", null, null, false, false, null)),
            new Case("rebaseFileFromTimestamp null date", -100,
                c -> VLMXAPI.rebaseFileFromTimestamp(c, "Main/src", "a.c", null, null, false,
                        false, null)),
            new Case("rebaseFileFromLabel null label", -100,
                c -> VLMXAPI.rebaseFileFromLabel(c, "Main/src", "a.c", null, null, false, false,
                        null)),
            new Case("rebaseFileFromSnapshot null snapshot", -100,
                c -> VLMXAPI.rebaseFileFromSnapshot(c, "Main/src", "a.c", null, null, false,
                        false, null)),
            new Case("breakShare null file", -100,
                c -> VLMXAPI.breakShare(c, "Main/src", null, null)),
            new Case("breakShareByRepo null repository", -100,
                c -> VLMXAPI.breakShareByRepo(c, null, null, false)),
            new Case("shareFile null destination", -100,
                c -> VLMXAPI.shareFile(c, "Main/src", "a.c", null, null)),
            new Case("shareRepository null destination", -100,
                c -> VLMXAPI.shareRepository(c, "Main/src", null, null, false)),
            new Case("rollbackFile null file", -100,
                c -> VLMXAPI.rollbackFile(c, "Main/src", null, null, 1)),
            new Case("undoCheckout null file", -100,
                c -> VLMXAPI.undoCheckout(c, "Main/src", null)),
            new Case("addUser null e-mail type", -100,
                c -> VLMXAPI.addUser(c, "kim", "pw", "Kim", "Lee", null, null, null, null, null,
                        null, null)),
            new Case("addUser the unused e-mail type 0", -100,
                c -> VLMXAPI.addUser(c, "kim", "pw", "Kim", "Lee", null, null,
                        eEmailType.UNUSED_0, null, null, null, null)),
            new Case("retrieveUser null user", -100, c -> VLMXAPI.retrieveUser(c, null)),
            new Case("addFile null file", -100,
                c -> VLMXAPI.addFile(c, "Main/src", null, null, null, 0)),
            new Case("addDirectory null directory", -100,
                c -> VLMXAPI.addDirectory(c, "Main/src", null, null, false, 0)),
            new Case("createChangelist null name", -100,
                c -> VLMXAPI.createChangelist(c, null)),
            new Case("commitChangelist no id", -100, c -> VLMXAPI.commitChangelist(c, 0)),
            new Case("commitChangelist the reserved id", -100,
                c -> VLMXAPI.commitChangelist(c, -1)),
            new Case("getCommittedChangelists stale cookie", -104,
                c -> VLMXAPI.getCommittedChangelists(staleCookie(c), 1)),
            new Case("getCommitedChangelistsForUser null user", -100,
                c -> VLMXAPI.getCommitedChangelistsForUser(c, null, 1)),
            new Case("getPendingChangelists stale cookie", -104,
                c -> VLMXAPI.getPendingChangelists(staleCookie(c))),
            new Case("getPendingChangelistsForUser null user", -100,
                c -> VLMXAPI.getPendingChangelistsForUser(c, null)),
            new Case("createRepo null name", -100,
                c -> VLMXAPI.createRepo(c, "Main", null, null, 0)),
            new Case("renameFile null new name", -100,
                c -> VLMXAPI.renameFile(c, "Main/src", "a.c", null, null, 0)),
            new Case("renameRepo null new name", -100,
                c -> VLMXAPI.renameRepo(c, "Main/src", null, null, 0)),
            new Case("deleteFile null file", -100,
                c -> VLMXAPI.deleteFile(c, "Main/src", null, null, false, 0)),
            new Case("deleteRepo null repository", -100,
                c -> VLMXAPI.deleteRepo(c, null, null, false, false, 0)),
            new Case("restoreFile null file", -100,
                c -> VLMXAPI.restoreFile(c, "Main/src", null, null)),
            new Case("restoreRepo null repository", -100,
                c -> VLMXAPI.restoreRepo(c, null, null, false)),
        };
    }

    public static void testEveryMethodRefusesABadArgument() throws Exception {
        String dir = Scratch.directory("vlmx-java-bad").toString();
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

    // The context with the session's cookie and the names given.
    private static VLMXContext named(VLMXContext context, String mainline, String branch) {
        VLMXContext other = new VLMXContext(mainline, branch);
        other.cookie = context.cookie;
        return other;
    }

    /** A call the binding refuses before the C function, with the detail it must leave. */
    /** Checks that a refused call left the server as it was. */
    private interface Unchanged {
        void check(VLMXContext context, String what) throws Exception;
    }

    private static final class Refusal {
        final String name;
        final int code;
        final String detail;
        final Call call;
        final Unchanged unchanged;

        Refusal(String name, int code, String detail, Call call) {
            this(name, code, detail, call, null);
        }

        Refusal(String name, int code, String detail, Call call, Unchanged unchanged) {
            this.name = name;
            this.code = code;
            this.detail = detail;
            this.call = call;
            this.unchanged = unchanged;
        }
    }

    private static CheckinOptions checkinLabel(String label) {
        CheckinOptions options = new CheckinOptions();
        options.label = label;
        return options;
    }

    private static AddOptions addOptions(String label, String state) {
        AddOptions options = new AddOptions();
        options.label = label;
        options.state = state;
        return options;
    }

    public static void testTheBindingsOwnRefusalsNameTheArgument() throws Exception {
        eTimestampType now = eTimestampType.CURRENT_TIME;
        String never = "never-made";
        Path work = Scratch.directory("vlmx-java-refused");
        String changed = work.resolve("a.c").toString();
        Path fresh = work.resolve("fresh.c");
        Files.write(fresh, "int f;\n".getBytes(StandardCharsets.UTF_8));
        // A check-in refused keeps the file checked out; an add refused adds nothing.
        Unchanged stillCheckedOut = (c, what) -> Check.equal(1,
                VLMXAPI.fileCheckoutInfo(c, "Main/src", "a.c").numOfCheckouts, what);
        Unchanged notAdded = (c, what) -> Check.isTrue(
                !names(VLMXAPI.listFilesInRepo(c, "Main/src")).contains("fresh.c"), what);
        Refusal[] refusals = {
            new Refusal("a null enumeration constant", -100, "type parameter not defined.",
                c -> VLMXAPI.getFile(c, "Main/src", "a.c", never, null, 0, false)),
            new Refusal("a null constant read unchecked", -100, "action parameter not defined.",
                c -> VLMXAPI.fileHistory(c, "Main/src", "a.c", false, false, null)),
            new Refusal("a null date", -100, "timestamp parameter not defined.",
                c -> VLMXAPI.getFileByTimestamp(c, "Main/src", "a.c", never, null, now, false)),
            new Refusal("the second of two dates null", -100,
                "endDateTime parameter not defined.",
                c -> VLMXAPI.fileHistoryByDaterange(c, "Main/src", "a.c", false, false,
                        eFileAction.ALL_ACTIONS, new Date(0), null)),
            new Refusal("a null constant and a null date: the first converted", -100,
                "type parameter not defined.",
                c -> VLMXAPI.createBranchFromTimestamp(c, "Main", "X", null, false, null, null,
                        false)),
            new Refusal("a text holding U+0000", -100,
                "owner parameter not valid: it holds U+0000.",
                c -> VLMXAPI.getLabels(c, false, "a\u0000b", false)),
            new Refusal("connect's user name holding U+0000", -100,
                "username parameter not valid: it holds U+0000.",
                c -> VLMXAPI.connect(HOST, PORT, "alice\u0000", "secret", new VLMXContext())),
            new Refusal("a mainline holding U+0000", -100,
                "Mainline in context not valid: it holds U+0000.",
                c -> VLMXAPI.getMainlines(named(c, "M\u0000", "Main"))),
            new Refusal("a branch holding U+0000", -100,
                "Branch in context not valid: it holds U+0000.",
                c -> VLMXAPI.getBranches(named(c, "Main", "\u0000"), false)),
            new Refusal("a check-in's label holding U+0000", -100,
                "label in options not valid: it holds U+0000.",
                c -> VLMXAPI.checkin(c, "Main/src", changed, null, checkinLabel("R\u0000"), 0),
                stillCheckedOut),
            new Refusal("an added file's label holding U+0000", -100,
                "label in options not valid: it holds U+0000.",
                c -> VLMXAPI.addFile(c, "Main/src", fresh.toString(), null,
                        addOptions("\u0000", null), 0),
                notAdded),
            new Refusal("an added file's state holding U+0000, its label null", -100,
                "state in options not valid: it holds U+0000.",
                c -> VLMXAPI.addFile(c, "Main/src", fresh.toString(), null,
                        addOptions(null, "New\u0000"), 0),
                notAdded),
            new Refusal("no context", -101, null, c -> VLMXAPI.getMainlines(null)),
        };
        VLMXContext context = connect();
        try {
            ok(VLMXAPI.checkout(context, "Main/src", "a.c", work.toString(), null, null, 0),
                    "checkout of the file a check-in row sends");
            new File(changed).setWritable(true);
            Files.write(Path.of(changed), "int a = 9;\n".getBytes(StandardCharsets.UTF_8));
            for (Refusal r : refusals) {
                // A text of the C functions' own first, which the refusal must not give again.
                Check.equal(-100, VLMXAPI.retrieveUser(context, null).result, r.name + ": before");
                Check.equal("Invalid parameter. : [Username parameter not defined.]",
                        VLMXAPI.getLastError(-100), r.name + ": the text before");
                VLMXResult refused = r.call.apply(context);
                Check.equal(r.code, refused.result, r.name);
                String expected = r.detail == null ? "Context not intialized."
                        : "Invalid parameter. : [" + r.detail + "]";
                Check.equal(expected, VLMXAPI.getLastError(r.code), r.name + ": the text");
                if (r.unchanged != null) r.unchanged.check(context, r.name + ": nothing done");
            }
            ok(VLMXAPI.undoCheckout(context, "Main/src", "a.c"), "undoCheckout");
        } finally {
            VLMXAPI.disconnect(context);
        }
    }

    public static void testFailedCallsGiveEmptyOutputs() throws Exception {
        VLMXContext context = connect();
        try {
            VLMXGetFileResult got = VLMXAPI.getFile(context, "Main/src", "a.c",
                    Scratch.directory("vlmx-java-none").toString(), null, 5, false);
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
