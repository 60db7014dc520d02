// What every operation does with a missing context or argument, and with a status delegate
// that throws, against the stand-in.
using System;
using System.IO;

namespace Orvanta.DivariveDAZ.API.Tests
{
    public class ArgumentTests : StandInSession
    {
        // One call of each operation with the given context and a missing first text argument
        // where it has one.
        private static readonly Func<VLMXContext, string, VLMXResult>[] Operations = {
            (x, s) => { uint v = 0; return VLMXAPI.GetFile(x, s, "a.c", "out", TimestampType.CurrentDate, ref v, false); },
            (x, s) => { uint v = 0; return VLMXAPI.GetFileByLabel(x, s, "a.c", "out", TimestampType.CurrentDate, "L", ref v, false); },
            (x, s) => { uint v = 0; return VLMXAPI.GetFileByTimestamp(x, s, "a.c", "out", DateTime.Now, TimestampType.CurrentDate, ref v, false); },
            (x, s) => VLMXAPI.GetRepo(x, s, "out", false, TimestampType.CurrentDate, false),
            (x, s) => VLMXAPI.GetRepoByLabel(x, s, "out", TimestampType.CurrentDate, "L", false, false),
            (x, s) => VLMXAPI.GetRepoByTimestamp(x, s, "out", DateTime.Now, false, TimestampType.CurrentDate, false, false),
            (x, s) => VLMXAPI.Checkout(x, s, "a.c", "out", "", null, 0),
            (x, s) => VLMXAPI.Checkin(x, s, "out/a.c", "", null, 0),
            (x, s) => VLMXAPI.UndoCheckout(x, s, "a.c"),
            (x, s) => VLMXAPI.CreateLabel(x, s, "", false, false),
            (x, s) => VLMXAPI.RenameLabel(x, s, "B"),
            (x, s) => VLMXAPI.DeleteLabel(x, s),
            (x, s) => VLMXAPI.AddFileToLabel(x, s, "a.c", "L", "", 0),
            (x, s) => VLMXAPI.AddRepoToLabel(x, s, "L", "", false),
            (x, s) => VLMXAPI.RemoveFileFromLabel(x, s, "a.c", "L", ""),
            (x, s) => VLMXAPI.RemoveRepoFromLabel(x, s, "L", "", false),
            (x, s) => { FileHistoryItem[] a = null; return VLMXAPI.FileHistory(x, s, "a.c", false, false, FileAction.AllActions, ref a); },
            (x, s) => { FileHistoryItem[] a = null; return VLMXAPI.FileHistoryByDaterange(x, s, "a.c", false, false, FileAction.AllActions, DateTime.Now, DateTime.Now, ref a); },
            (x, s) => { FileHistoryItem[] a = null; return VLMXAPI.FileHistoryByVersion(x, s, "a.c", false, false, FileAction.AllActions, 1, -1, ref a); },
            (x, s) => { VLMXFile f = null; return VLMXAPI.FileProperties(x, s, "a.c", ref f); },
            (x, s) => { VLMXRepo r = null; return VLMXAPI.RepoProperties(x, s, ref r); },
            (x, s) => { ShareInfo i = null; return VLMXAPI.FileShareInfo(x, s, "a.c", ref i); },
            (x, s) => { CheckoutInfo[] a = null; return VLMXAPI.FileCheckoutInfo(x, s, "a.c", ref a); },
            (x, s) => { VLMXFile[] a = null; return VLMXAPI.ListFilesInRepo(x, s, ref a); },
            (x, s) => { VLMXRepo[] a = null; return VLMXAPI.ListSubRepos(x, s, ref a); },
            (x, s) => { VLMXFile[] a = null; return VLMXAPI.SearchFilesByName(x, s, ref a); },
            (x, s) => { VLMXFile[] a = null; return VLMXAPI.SearchFilesByRegex(x, s, ref a); },
            (x, s) => { VLMXFile[] a = null; return VLMXAPI.SearchFilesByCheckoutUser(x, s, ref a); },
            (x, s) => { VLMXFile[] a = null; return VLMXAPI.SearchFilesByLabel(x, s, ref a); },
            (x, s) => VLMXAPI.CreateBranch(x, s, "B", "", VLMXBranchType.Workspace, false),
            (x, s) => VLMXAPI.CreateBranchFromLabel(x, s, "B", "L", false, "", VLMXBranchType.Workspace, false),
            (x, s) => VLMXAPI.CreateBranchFromTimestamp(x, s, "B", DateTime.Now, false, "", VLMXBranchType.Workspace, false),
            (x, s) => VLMXAPI.RenameBranch(x, s, ""),
            (x, s) => VLMXAPI.PromoteFile(x, s, "a.c", null, "", false, false),
            (x, s) => VLMXAPI.PromoteRepository(x, s, null, "", false, false, false),
            (x, s) => VLMXAPI.RebaseBranchFromLabel(x, s, "", null, false, false),
            (x, s) => VLMXAPI.RebaseBranchFromSnapshot(x, s, "", null, false, false),
            (x, s) => VLMXAPI.RebaseFile(x, s, "a.c", "", false, false, null),
            (x, s) => VLMXAPI.RebaseFileFromTimestamp(x, s, "a.c", DateTime.Now, "", false, false, null),
            (x, s) => VLMXAPI.RebaseFileFromLabel(x, s, "a.c", "L", "", false, false, null),
            (x, s) => VLMXAPI.RebaseFileFromSnapshot(x, s, "a.c", "S", "", false, false, null),
            (x, s) => VLMXAPI.ShareFile(x, s, "a.c", "Main/app", ""),
            (x, s) => VLMXAPI.ShareRepository(x, s, "Main/app", "", false),
            (x, s) => VLMXAPI.BreakShare(x, s, "a.c", ""),
            (x, s) => VLMXAPI.BreakShareByRepo(x, s, "", false),
            (x, s) => VLMXAPI.RollbackFile(x, s, "a.c", "", 1),
            (x, s) => VLMXAPI.AddUser(x, s, "pw", "", "", "", "", EmailType.Internet, "", "", "", ""),
            (x, s) => VLMXAPI.RetrieveUser(x, s),
            (x, s) => VLMXAPI.AddFile(x, s, "out/a.c", "", null, 0),
            (x, s) => VLMXAPI.AddDirectory(x, s, "out", "", false, 0),
            (x, s) => VLMXAPI.CreateRepo(x, s, "r", "", 0),
            (x, s) => VLMXAPI.RenameFile(x, s, "a.c", "b.c", "", 0),
            (x, s) => VLMXAPI.RenameRepo(x, s, "r", "", 0),
            (x, s) => VLMXAPI.DeleteFile(x, s, "a.c", "", false, 0),
            (x, s) => VLMXAPI.DeleteRepo(x, s, "", false, false, 0),
            (x, s) => VLMXAPI.RestoreFile(x, s, "a.c", ""),
            (x, s) => VLMXAPI.RestoreRepo(x, s, "", false),
        };

        // Operations without a text argument to leave out: only the context is checked.
        private static readonly Func<VLMXContext, VLMXResult>[] ContextOnly = {
            x => { string r = null; return VLMXAPI.ListRootRepo(x, ref r); },
            x => { string[] a = null; return VLMXAPI.GetMainlines(x, ref a); },
            x => { VLMXBranch[] a = null; return VLMXAPI.GetBranches(x, false, ref a); },
            x => { VLMXLabel[] a = null; return VLMXAPI.GetLabels(x, false, null, false, ref a); },
            x => { uint id = 0; return VLMXAPI.CreateChangelist(x, "cl", ref id); },
            x => VLMXAPI.CommitChangelist(x, 1),
            x => { Changelist[] a = null; return VLMXAPI.GetCommittedChangelists(x, 0, ref a); },
            x => { Changelist[] a = null; return VLMXAPI.GetCommittedChangelistsForUser(x, "ann", 0, ref a); },
            x => { Changelist[] a = null; return VLMXAPI.GetPendingChangelists(x, ref a); },
            x => { Changelist[] a = null; return VLMXAPI.GetPendingChangelistsForUser(x, "ann", ref a); },
            x => VLMXAPI.RemoveBranch(x, "", false, null),
            x => VLMXAPI.RestoreBranch(x, "", null),
            x => VLMXAPI.PromoteBranch(x, null, "", false, false),
            x => VLMXAPI.RebaseBranch(x, "", null, false, false),
            x => VLMXAPI.RebaseBranchFromTimestamp(x, DateTime.Now, "", null, false, false),
        };

        // A null or disposed context reaches the library as NULL, never as the live session.
        [Test]
        public void ANullOrDisposedContextIsRefusedByEveryOperation()
        {
            var disposed = new VLMXContext("Main", "Main");
            disposed.cookie = context.cookie;
            disposed.Dispose();
            foreach (VLMXContext bad in new[] { null, disposed })
            {
                string which = bad == null ? "null" : "disposed";
                for (int k = 0; k < Operations.Length; ++k)
                    Check.Equal(-101, Operations[k](bad, "Main/src").GetErrorCode(), which + " context, operation " + k);
                for (int k = 0; k < ContextOnly.Length; ++k)
                    Check.Equal(-101, ContextOnly[k](bad).GetErrorCode(), which + " context, operation " + k);
            }
            Check.Equal(context.cookie, disposed.cookie, "nothing is copied back into a disposed context");
        }

        [Test]
        public void AMissingArgumentIsAnInvalidParameterOfEveryOperation()
        {
            for (int k = 0; k < Operations.Length; ++k)
            {
                VLMXResult result = Operations[k](context, null);
                Check.Equal(-100, result.GetErrorCode(), "operation " + k + ": " + VLMXAPI.GetLastError(result));
                Check.True(VLMXAPI.GetLastError(result).StartsWith("Invalid parameter. : ["),
                           "operation " + k + ": " + VLMXAPI.GetLastError(result));
            }
        }

        [Test]
        public void OutOfRangeEnumerationsAndNullDatesAreRefused()
        {
            uint version = 0;
            Check.Equal(-100, VLMXAPI.GetFile(context, "Main/src", "a.c", Local("o"), (TimestampType)7, ref version,
                                              false).GetErrorCode(), "timestamp type");
            Check.Equal(-100, VLMXAPI.CreateBranch(context, "Main/src", "B", "", (VLMXBranchType)9, false).GetErrorCode(),
                        "branch type");
            Check.Equal(-100, VLMXAPI.CommitChangelist(context, 0).GetErrorCode(), "changelist id 0");
            Check.Equal(-100, VLMXAPI.CommitChangelist(context, uint.MaxValue).GetErrorCode(),
                        "the reserved changelist id");
            Check.Equal(-100, VLMXAPI.AddUser(context, "bob", "pw", "", "", "", "", (EmailType)5, "", "", "", "")
                                     .GetErrorCode(), "e-mail type");
            FileHistoryItem[] items = null;
            Check.Equal(-100, VLMXAPI.FileHistory(context, "Main/src", "a.c", false, false, (FileAction)99, ref items)
                                     .GetErrorCode(), "file action");
            Check.Equal(0, items.Length, "a failed list is empty");
            Check.Throws<NullReferenceException>(() => VLMXAPI.GetFileByTimestamp(
                context, "Main/src", "a.c", Local("o"), null, TimestampType.CurrentDate, ref version, false), "null date");
            Check.True(!Directory.Exists(Local("o")), "nothing was got");
        }

        // The delegate's exception reaches the caller after the call finished: the file is
        // there and the session still answers.
        [Test]
        public void ADelegateThatThrowsFailsTheCallerAfterTheOperationFinished()
        {
            context.SetStatusCallbackDelegate(text => { throw new InvalidOperationException("stop"); });
            uint version = 0;
            var e = Check.Throws<InvalidOperationException>(() => VLMXAPI.GetFile(
                context, "Main/src", "a.c", Local("got"), TimestampType.CurrentDate, ref version, false), "get");
            Check.Equal("stop", e.Message, "the delegate's own exception");
            Check.Equal(1u, version, "the version is written back");
            Check.True(File.Exists(Path.Combine(Local("got"), "a.c")), "the get finished");
            context.SetStatusCallbackDelegate(null);
            string root = null;
            Ok(VLMXAPI.ListRootRepo(context, ref root), "the session still answers");
        }
    }
}
