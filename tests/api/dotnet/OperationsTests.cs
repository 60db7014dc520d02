// Every family of operations walked end to end through the managed library against the
// stand-in: what a call stores, the next one reads back.
using System;
using System.IO;
using System.Linq;
using System.Text;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class OperationsTests : StandInSession
    {
        private static readonly DateTime Past2038 = new DateTime(2040, 6, 1, 12, 0, 0);

        [Test]
        public void GetsCheckOutAndCheckInRoundTrip()
        {
            string got = Local("got");
            uint version = 0;
            Ok(VLMXAPI.GetFile(context, "Main/src", "a.c", got, TimestampType.CurrentDate, ref version,
                               false), "get");
            Check.Equal(1u, version, "the version got is written back");
            Check.Equal("int a = 1;\n", File.ReadAllText(Path.Combine(got, "a.c")), "content");
            Check.True(Output().Contains("\r\n"), "the command output reached the delegate: " + Output());

            version = 0;
            Ok(VLMXAPI.GetFile(context, "Main/src", WideName, got, TimestampType.CurrentDate, ref version,
                               true), "get of a name outside the BMP");
            Check.Equal(WideText, File.ReadAllText(Path.Combine(got, WideName)), "its content");

            string tree = Local("tree");
            Ok(VLMXAPI.GetRepo(context, "Main/src", tree, true, TimestampType.CurrentDate, false), "get repo");
            Check.True(File.Exists(Path.Combine(tree, "a.c")) && File.Exists(Path.Combine(tree, "sub", "c.c")),
                       "the repository and its subrepository");

            string work = Local("work");
            var checkout = new CheckoutOptions();
            checkout.SetExclusive(true);
            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", work, "fix \U0001F41B", checkout, 0), "check out");
            string file = Path.Combine(work, "a.c");
            File.WriteAllText(file, "int a = 22;\n");
            File.SetLastWriteTimeUtc(file, DateTime.UtcNow.AddHours(-1));
            var checkin = new CheckinOptions();
            checkin.SetKeepCheckedOut(false);
            Ok(VLMXAPI.Checkin(context, "Main/src", file, "two", checkin, 0), "check in");

            version = 0;
            string again = Local("again");
            Ok(VLMXAPI.GetFile(context, "Main/src", "a.c", again, TimestampType.CurrentDate, ref version,
                               false), "get the new version");
            Check.Equal(2u, version, "the check-in made version 2");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(again, "a.c")), "its content");

            // A label on version 2 names it; a time past 2038 names the newest version.
            Ok(VLMXAPI.CreateLabel(context, "REL\u00E9", "", false, false), "create a label");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", "REL\u00E9", "", 2), "label version 2");
            string byLabel = Local("by-label");
            version = 0;
            Ok(VLMXAPI.GetFileByLabel(context, "Main/src", "a.c", byLabel, TimestampType.CurrentDate,
                                      "REL\u00E9", ref version, false), "get by label");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(byLabel, "a.c")), "labelled content");
            string byTime = Local("by-time");
            version = 0;
            Ok(VLMXAPI.GetFileByTimestamp(context, "Main/src", "a.c", byTime, Past2038,
                                          TimestampType.CurrentDate, ref version, false), "get by time");
            Check.Equal(2u, version, "the newest version at a time past 2038");
            Ok(VLMXAPI.GetRepoByTimestamp(context, "Main/src", Local("tree-time"), Past2038, false,
                                          TimestampType.CurrentDate, false, false), "get repo by time");
            Check.True(File.Exists(Path.Combine(Local("tree-time"), "a.c")), "the repository at that time");
            Ok(VLMXAPI.GetRepoByLabel(context, "Main/src", Local("tree-label"), TimestampType.CurrentDate,
                                      "REL\u00E9", false, false), "get repo by label");
            Check.Equal("int a = 22;\n", File.ReadAllText(Path.Combine(Local("tree-label"), "a.c")),
                        "the labelled file of the repository");

            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", work, "", null, 0), "check out again");
            Ok(VLMXAPI.UndoCheckout(context, "Main/src", "a.c"), "undo check-out");
            VLMXResult twice = VLMXAPI.UndoCheckout(context, "Main/src", "a.c");
            Check.True(twice.GetErrorCode() > 0, "a file not checked out: " + twice.GetErrorCode());
            Check.True(VLMXAPI.GetLastError(twice).Contains("a.c"), VLMXAPI.GetLastError(twice));
        }

        [Test]
        public void LabelsAreMadeFoundRenamedAndDeleted()
        {
            const string name = "REL\U0001F600";
            Ok(VLMXAPI.CreateLabel(context, name, "first \u00E9t\u00E9", false, false), "create");
            Ok(VLMXAPI.AddFileToLabel(context, "Main/src", "a.c", name, "", 1), "label a file");
            Ok(VLMXAPI.AddRepoToLabel(context, "Main/app", name, "", false), "label a repository");
            VLMXLabel[] labels = null;
            Ok(VLMXAPI.GetLabels(context, false, null, false, ref labels), "labels");
            VLMXLabel label = labels.Single(l => l.GetName() == name);
            Check.Equal("first \u00E9t\u00E9", label.GetDescription(), "description");
            Check.Equal("ann", label.GetOwner(), "owner");
            VLMXFile[] files = null;
            Ok(VLMXAPI.SearchFilesByLabel(context, name, ref files), "search by label");
            Check.True(files.Any(f => f.GetName() == "a.c"), "the labelled file: " +
                       string.Join(",", files.Select(f => f.GetName())));

            Ok(VLMXAPI.RemoveFileFromLabel(context, "Main/src", "a.c", name, ""), "unlabel a file");
            Ok(VLMXAPI.RemoveRepoFromLabel(context, "Main/app", name, "", false), "unlabel a repository");
            Ok(VLMXAPI.RenameLabel(context, name, "REL2"), "rename");
            Ok(VLMXAPI.GetLabels(context, false, null, false, ref labels), "labels after the rename");
            Check.True(labels.Any(l => l.GetName() == "REL2") && labels.All(l => l.GetName() != name),
                       "the new name only");
            Ok(VLMXAPI.DeleteLabel(context, "REL2"), "delete");
            VLMXResult gone = VLMXAPI.DeleteLabel(context, "REL2");
            Check.True(gone.GetErrorCode() > 0, "a deleted label: " + gone.GetErrorCode());
            Check.True(VLMXAPI.GetLastError(gone).Contains("label was not found"), VLMXAPI.GetLastError(gone));
        }

        [Test]
        public void HistoryPropertiesAndCheckOutInformationDescribeTheFile()
        {
            FileHistoryItem[] items = null;
            Ok(VLMXAPI.FileHistory(context, "Main/src", "a.c", false, false, FileAction.AllActions, ref items),
               "history");
            Check.True(items.Length >= 1, "events: " + items.Length);
            FileHistoryItem[] byVersion = null;
            Ok(VLMXAPI.FileHistoryByVersion(context, "Main/src", "a.c", false, false, FileAction.AllActions,
                                            1, -1, ref byVersion), "history by version");
            Check.Equal(items.Length, byVersion.Length, "versions 1 and on");
            FileHistoryItem[] byDays = null;
            Ok(VLMXAPI.FileHistoryByDaterange(context, "Main/src", "a.c", false, false, FileAction.AllActions,
                                              new DateTime(1971, 1, 1), Past2038, ref byDays), "history by days");
            Check.Equal(items.Length, byDays.Length, "every day up to a day past 2038");

            VLMXFile file = null;
            Ok(VLMXAPI.FileProperties(context, "Main/src", WideName, ref file), "file properties");
            Check.Equal(WideName, file.GetName(), "name outside the BMP");
            Check.Equal(1u, file.GetVersion(), "version");
            Check.Equal(Encoding.UTF8.GetByteCount(WideText), file.GetSize(), "size");
            VLMXResult missing = VLMXAPI.FileProperties(context, "Main/src", "none.c", ref file);
            Check.True(missing.GetErrorCode() > 0, "a missing file: " + missing.GetErrorCode());
            Check.Equal("", file.GetName(), "a failed call gives the default object");
            VLMXRepo repo = null;
            Ok(VLMXAPI.RepoProperties(context, "Main/src", ref repo), "repository properties");
            Check.True(repo.GetRepository().EndsWith("src"), "repository: " + repo.GetRepository());

            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", Local("work"), "mine", null, 0), "check out");
            CheckoutInfo[] checkouts = null;
            Ok(VLMXAPI.FileCheckoutInfo(context, "Main/src", "a.c", ref checkouts), "check-out information");
            Check.Equal(1, checkouts.Length, "one check-out");
            Check.Equal("ann", checkouts[0].GetUsername(), "by ann");
            ShareInfo share = null;
            Ok(VLMXAPI.FileShareInfo(context, "Main/src", "a.c", ref share), "share information");
            Check.Equal(0, share.GetSharedFiles().Length, "a file shared nowhere");
        }

        [Test]
        public void ListingsAndSearchesFindTheSeededFiles()
        {
            string root = null;
            Ok(VLMXAPI.ListRootRepo(context, ref root), "root repository");
            Check.Equal("Main", root, "the mainline's root");
            string[] mainlines = null;
            Ok(VLMXAPI.GetMainlines(context, ref mainlines), "mainlines");
            Check.True(mainlines.Contains("Main"), "mainlines: " + string.Join(",", mainlines));
            VLMXFile[] files = null;
            Ok(VLMXAPI.ListFilesInRepo(context, "Main/src", ref files), "files");
            Check.True(files.Select(f => f.GetName()).OrderBy(n => n, StringComparer.Ordinal)
                           .SequenceEqual(new[] { "a.c", WideName }), "files: " + string.Join(",", files.Select(f => f.GetName())));
            VLMXRepo[] subs = null;
            Ok(VLMXAPI.ListSubRepos(context, "Main/src", ref subs), "subrepositories");
            Check.Equal(1, subs.Length, "one subrepository");
            Ok(VLMXAPI.SearchFilesByName(context, "*.c", ref files), "search by name");
            Check.True(files.Any(f => f.GetName() == "c.c") && files.All(f => f.GetName().EndsWith(".c")),
                       "by name: " + string.Join(",", files.Select(f => f.GetName())));
            Ok(VLMXAPI.SearchFilesByRegex(context, "^a\\.c$", ref files), "search by expression");
            Check.True(files.Select(f => f.GetName()).SequenceEqual(new[] { "a.c" }), "by expression: " + string.Join(",", files.Select(f => f.GetName())));
            Ok(VLMXAPI.Checkout(context, "Main/app", "main.c", Local("work"), "", null, 0), "check out");
            Ok(VLMXAPI.SearchFilesByCheckoutUser(context, "ann", ref files), "search by user");
            Check.True(files.Select(f => f.GetName()).SequenceEqual(new[] { "main.c" }), "checked out by ann");
            VLMXResult bad = VLMXAPI.SearchFilesByRegex(context, "(", ref files);
            Check.True(bad.GetErrorCode() != 0 && files.Length == 0, "a bad expression gives an empty list");
        }

        [Test]
        public void ABranchIsMadePromotedRebasedRenamedRemovedAndRestored()
        {
            Ok(VLMXAPI.CreateBranch(context, "Main/src", "dev\U0001F331", "", VLMXBranchType.Workspace, false),
               "create");
            VLMXBranch[] branches = null;
            Ok(VLMXAPI.GetBranches(context, false, ref branches), "branches");
            Check.True(branches.Any(b => b.GetName() == "dev\U0001F331"), "the new branch: " +
                       string.Join(",", branches.Select(b => b.GetName())));
            context.SetBranch("dev\U0001F331");
            Ok(VLMXAPI.PromoteBranch(context, null, "up", false, false), "promote");
            Ok(VLMXAPI.RebaseBranch(context, "down", null, false, false), "rebase");
            Ok(VLMXAPI.RebaseBranchFromTimestamp(context, Past2038, "down", null, false, false),
               "rebase from a time past 2038");
            Ok(VLMXAPI.RenameBranch(context, "dev2", ""), "rename");
            context.SetBranch("dev2");
            Ok(VLMXAPI.RemoveBranch(context, "", false, null), "remove");
            Ok(VLMXAPI.RestoreBranch(context, "", null), "restore");
            Ok(VLMXAPI.RemoveBranch(context, "", true, null), "destroy");
            context.SetBranch("Main");
            Ok(VLMXAPI.GetBranches(context, true, ref branches), "branches after");
            Check.True(branches.All(b => b.GetName() != "dev2"), "the branch is gone");
        }

        [Test]
        public void SharesRollbackUsersAndStructure()
        {
            Ok(VLMXAPI.ShareFile(context, "Main/src", "a.c", "Main/app", "link"), "share");
            VLMXFile[] shared = null;
            Ok(VLMXAPI.ListFilesInRepo(context, "Main/app", ref shared), "files of the destination");
            Check.True(shared.Any(f => f.GetName() == "a.c"), "the shared file is there");
            Ok(VLMXAPI.BreakShare(context, "Main/app", "a.c", ""), "break share");
            VLMXResult rolled = VLMXAPI.RollbackFile(context, "Main/src", "a.c", "", 7);
            Check.True(rolled.GetErrorCode() > 0, "no version 7: " + rolled.GetErrorCode());

            Ok(VLMXAPI.AddUser(context, "b\u00F6b", "s\U0001F511cret", "B", "O", "", "", EmailType.Internet,
                               "bob@example.org", "", "", ""), "add user");
            // A user the server already has cannot be retrieved again.
            VLMXResult again = VLMXAPI.RetrieveUser(context, "b\u00F6b");
            Check.Equal(86, again.GetErrorCode(), "retrieve an existing user");
            Check.True(VLMXAPI.GetLastError(again).Contains("Duplicate user!"), VLMXAPI.GetLastError(again));
            VLMXResult nobody = VLMXAPI.RetrieveUser(context, "nobody");
            Check.True(nobody.GetErrorCode() > 0, "a missing user: " + nobody.GetErrorCode());

            Ok(VLMXAPI.CreateRepo(context, "Main", "lib\u00E9", "", 0), "create repository");
            Directory.CreateDirectory(Local("add"));
            File.WriteAllText(Path.Combine(Local("add"), "new.c"), "int n;\n");
            var add = new AddOptions();
            add.SetFileType(FileType.Text);
            Ok(VLMXAPI.AddFile(context, "Main/lib\u00E9", Path.Combine(Local("add"), "new.c"), "", add, 0), "add file");
            Ok(VLMXAPI.RenameFile(context, "Main/lib\u00E9", "new.c", "old.c", "", 0), "rename file");
            Ok(VLMXAPI.DeleteFile(context, "Main/lib\u00E9", "old.c", "", false, 0), "delete file");
            Ok(VLMXAPI.RestoreFile(context, "Main/lib\u00E9", "old.c", ""), "restore file");
            VLMXFile[] files = null;
            Ok(VLMXAPI.ListFilesInRepo(context, "Main/lib\u00E9", ref files), "files");
            Check.True(files.Select(f => f.GetName()).SequenceEqual(new[] { "old.c" }), "the restored file");
            Ok(VLMXAPI.RenameRepo(context, "Main/lib\u00E9", "lib2", "", 0), "rename repository");
            Ok(VLMXAPI.DeleteRepo(context, "Main/lib2", "", false, true, 0), "delete repository");
            Ok(VLMXAPI.RestoreRepo(context, "Main/lib2", "", true), "restore repository");
        }

        [Test]
        public void AChangelistIsMadeAndListedAsPending()
        {
            uint id = 0;
            Ok(VLMXAPI.CreateChangelist(context, "fix \U0001F41B", ref id), "create");
            Check.True(id != 0, "the id is written back");
            Changelist[] pending = null;
            Ok(VLMXAPI.GetPendingChangelists(context, ref pending), "pending");
            Check.True(pending.Any(c => c.GetName() == "fix \U0001F41B"), "the new changelist: " +
                       string.Join(",", pending.Select(c => c.GetName())));
            Ok(VLMXAPI.GetPendingChangelistsForUser(context, "ann", ref pending), "ann's pending");
            Check.True(pending.Length >= 1, "ann's changelist");
            Changelist[] committed = null;
            Ok(VLMXAPI.GetCommittedChangelists(context, 0, ref committed), "committed");
            Check.Equal(0, committed.Length, "none committed");
            Ok(VLMXAPI.GetCommittedChangelistsForUser(context, "ann", 0, ref committed), "ann's committed");
        }

        [Test]
        public void ACommittedChangelistMakesItsVersions()
        {
            uint id = 0;
            Ok(VLMXAPI.CreateChangelist(context, "ship", ref id), "create");
            string work = Local("work");
            Ok(VLMXAPI.Checkout(context, "Main/src", "a.c", work, "", null, id), "check out into it");
            File.WriteAllText(Path.Combine(work, "a.c"), "int a = 7;\n");
            Ok(VLMXAPI.CommitChangelist(context, id), "commit");
            Changelist[] committed = null;
            Ok(VLMXAPI.GetCommittedChangelists(context, 1, ref committed), "committed");
            Check.Equal(1, committed.Length, "the committed changelist");
            uint version = 0;
            Ok(VLMXAPI.GetFile(context, "Main/src", "a.c", Local("after"), TimestampType.CurrentDate,
                               ref version, false), "get the committed version");
            Check.Equal(2u, version, "the commit made version 2");
            Check.Equal("int a = 7;\n", File.ReadAllText(Path.Combine(Local("after"), "a.c")), "its content");
            Check.True(VLMXAPI.CommitChangelist(context, id).GetErrorCode() > 0, "not committed twice");
        }
    }
}
